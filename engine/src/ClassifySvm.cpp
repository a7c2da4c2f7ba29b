// The support-vector driver: one model per category, trained against all
// other categories, and for every document the category whose model gives
// the largest decision value.

#include <algorithm>
#include <cstdio>

#include "engine/TextClassifier.h"
#include "platform/Workers.h"
#include "svm/CategoryModels.h"

namespace {

// The model file of the 1-based category `k`: "%smodel%d.mdl" of the result folder.
std::string ModelPath(const std::string& resultFolder, uint32_t k) {
  char name[32];
  std::snprintf(name, sizeof name, "model%u.mdl", k);
  return resultFolder + name;
}

}  // namespace

int BestCategory(const std::vector<double>& values, uint32_t nClassCount) {
  const size_t n = std::min<size_t>(nClassCount, values.size());
  size_t best = 0;
  // "Strictly less" is false for every comparison with a NaN, so a NaN never
  // takes the lead and a leading NaN keeps it.
  for (size_t j = 1; j < n; ++j)
    if (values[best] < values[j]) best = j;
  return static_cast<int>(best);
}

std::vector<std::string> CTextClassifier::ModelPaths() const {
  std::vector<std::string> paths;
  for (uint32_t k = 1; k <= m_nClassCount; ++k) paths.push_back(ModelPath(m_strResultFolder, k));
  return paths;
}

// The categories are trained by several learners at once; the model files
// are those of training them one after the other with m_svm. Every category
// is trained, also after one failed.
bool CTextClassifier::TrainSvmModels() {
  m_svm.m_param.m_strTrainFile = m_strResultFolder + "train.dat";
  bool bTrained = true;
  for (const CategoryTraining& outcome : LearnCategories(m_svm, ModelPaths(), workers::Count())) {
    if (outcome.nResult == kLearnNotFinite) m_bKernelNotFinite = true;
    if (outcome.nResult == kLearnNoSupportVectors) m_bKernelTrainsNoModel = true;
    if (outcome.nResult < 0) bTrained = false;
  }
  return bTrained;
}

bool CTextClassifier::ClassifySvm() {
  m_svm.m_param.m_strTestFile = m_strResultFolder + (m_nVectorMode == 1 ? "test.dat" : "example.dat");
  const size_t n = m_lstScores.size();
  // The learner writes no more values than the array holds, also when the
  // vector file has more lines than there are records.
  std::vector<std::vector<double>> values;
  const std::vector<int> results = ClassifyCategories(m_svm, ModelPaths(), n, values, workers::Count());
  // A model that does not read, or a kernel value that is not finite, gives
  // no values: the documents are not classified.
  if (std::find(results.begin(), results.end(), kClassifyNotFinite) != results.end()) m_bKernelNotFinite = true;
  if (std::any_of(results.begin(), results.end(), [](int nResult) { return nResult != kClassified; })) return false;
  for (uint32_t c = 0; c < m_nClassCount; ++c)
    for (size_t j = 0; j < n; ++j)
      if (c < m_lstScores[j].size()) m_lstScores[j][c] = values[c][j];
  const size_t pairs = std::min(m_lstScores.size(), m_lstResults.size());
  for (size_t j = 0; j < pairs; ++j) m_lstResults[j].nAssignedClass = BestCategory(m_lstScores[j], m_nClassCount);
  return true;
}
