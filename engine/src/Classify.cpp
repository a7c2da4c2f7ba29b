// The classification driver: reads the classifier and its settings from
// "params.dat" and runs it over the vector file of the documents to classify.

#include <algorithm>

#include "engine/ResultFiles.h"
#include "engine/TextClassifier.h"

bool CTextClassifier::Classify() {
  m_bKernelNotFinite = false;
  m_bKernelTrainsNoModel = false;
  // Every setting starts from the value of the earlier run, so a value the
  // file does not hold leaves its target unchanged.
  result_files::ClassifierParams params;
  params.nNeighbor = m_knn.m_nK;
  params.nSimilarity = m_knn.m_nSimilarity;
  result_files::SetFromLearner(params, m_svm.m_param);
  bool bWordRead = false;
  if (!result_files::ReadClassifierParams(m_strResultFolder + "params.dat", params, bWordRead)) return false;
  // A file without any word names no classifier: nothing runs, as without a file.
  if (!bWordRead) return false;
  if (params.strClassifier == "KNN") {
    m_knn.m_nK = params.nNeighbor;
    m_knn.m_nSimilarity = params.nSimilarity;
    m_knn.m_strResultFolder = m_strResultFolder;
    m_knn.m_nClassCount = m_nClassCount;
    return ClassifyKnn();
  }
  result_files::ApplyToLearner(params, m_svm.m_param);
  // A run that fails hands nothing on: the solver state that its trained
  // categories left goes back to the one it started from, so that the next
  // run trains as it would have without this one.
  const SolverState start = m_svm.GetSolverState();
  if (TrainSvmModels() && ClassifySvm()) return true;
  m_svm.SetSolverState(start);
  return false;
}

bool CTextClassifier::ClassifyKnn() {
  std::string path;
  if (m_nVectorMode == 1) {
    path = m_strResultFolder + "test.dat";
  } else if (m_nVectorMode == 2) {
    path = m_strResultFolder + "example.dat";
  } else {
    return true;
  }
  // Without "train.dat" or the vector file no document gets an answer.
  std::vector<int> answers;
  if (!m_knn.ClassifyFile(path, answers)) return false;
  // Line k of the vector file belongs to record k; the shorter list ends the walk.
  const size_t n = std::min(answers.size(), m_lstResults.size());
  for (size_t i = 0; i < n; ++i) m_lstResults[i].nAssignedClass = answers[i];
  return true;
}
