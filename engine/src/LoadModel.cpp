// Loading a result folder written earlier as the current classifier.

#include <algorithm>

#include "engine/ResultFiles.h"
#include "engine/TextClassifier.h"
#include "platform/FileSystem.h"
#include "svm/SVM.h"

namespace {

// The highest feature number a vector line of `features` may hold: one more
// than their highest index.
uint64_t HighestFeatureNumber(const std::unordered_map<std::string, FeatureInfo>& features) {
  uint64_t highest = 0;
  for (const auto& entry : features) highest = std::max<uint64_t>(highest, uint64_t{entry.second.nIndex} + 1);
  return highest;
}

// Whether the training vectors at `trainPath` read whole: every line a
// vector of the `nClassCount` categories over the features up to
// `nMaxFeature`, the last one ended too, and one line per training document
// that the models of `modelPaths` record. Only a model written no earlier
// than the training vectors was trained from them; an older one is left
// from before a later feature selection and tells nothing about them.
bool TrainingVectorsReadWhole(const std::string& trainPath, uint32_t nClassCount, uint64_t nMaxFeature,
                              const std::vector<std::string>& modelPaths) {
  uint32_t nLines = 0;
  if (!result_files::CountWholeVectorLines(trainPath, nClassCount, nMaxFeature, nLines)) return false;
  for (const std::string& model : modelPaths) {
    int32_t nDocs = 0;
    if (fs_gbk::IsModifiedNoEarlier(model, trainPath) && ReadModelDocumentCount(model, nDocs) &&
        static_cast<uint32_t>(nDocs) != nLines)
      return false;
  }
  return true;
}

}  // namespace

bool CTextClassifier::LoadModel() {
  m_knn.m_bLoaded = false;
  std::vector<std::string> names;
  if (!result_files::ReadClassNames(m_strResultFolder + "classes.txt", names)) return false;
  m_vecClasses.clear();
  m_lstTrainingSegFiles.clear();
  for (const std::string& name : names) m_vecClasses.push_back({name, 0});
  m_nClassCount = static_cast<uint32_t>(m_vecClasses.size());

  if (!result_files::ReadFeatures(m_strResultFolder + "features.txt", m_mapFeatures)) return false;

  // A training file cut short, or left from other features or categories,
  // would classify with part of the training or with the wrong features.
  if (!TrainingVectorsReadWhole(m_strResultFolder + "train.dat", m_nClassCount, HighestFeatureNumber(m_mapFeatures),
                                ModelPaths()))
    return false;

  return result_files::ReadFSInfo(m_strResultFolder + "fsinfo.dat", m_nFSMethod, m_nOldDimension, m_nNewDimension);
}
