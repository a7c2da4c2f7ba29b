// Loading a result folder written earlier as the current classifier.

#include "engine/ResultFiles.h"
#include "engine/TextClassifier.h"
#include "platform/FileSystem.h"

bool CTextClassifier::LoadModel() {
  m_knn.m_bLoaded = false;
  std::vector<std::string> names;
  if (!result_files::ReadClassNames(m_strResultFolder + "classes.txt", names)) return false;
  m_vecClasses.clear();
  m_lstTrainingSegFiles.clear();
  for (const std::string& name : names) m_vecClasses.push_back({name, 0});
  m_nClassCount = static_cast<uint32_t>(m_vecClasses.size());

  if (!result_files::ReadFeatures(m_strResultFolder + "features.txt", m_mapFeatures)) return false;

  FILE* train = fs_gbk::OpenFile(m_strResultFolder + "train.dat", "rb");
  if (!train) return false;
  std::fclose(train);

  return result_files::ReadFSInfo(m_strResultFolder + "fsinfo.dat", m_nFSMethod, m_nOldDimension, m_nNewDimension);
}
