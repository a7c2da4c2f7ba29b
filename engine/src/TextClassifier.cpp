// What several steps of the engine share: the categories a loop may visit,
// the documents and the ".seg" files of a folder, and the segmenter's data.

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/TextClassifier.h"
#include "platform/FileSystem.h"
#include "platform/StartupDir.h"
#include "segmentation/WordSegment.h"

uint32_t CTextClassifier::ClassLoopCount() const {
  return std::min<uint32_t>(m_nClassCount, static_cast<uint32_t>(m_vecClasses.size()));
}

std::vector<std::string> CTextClassifier::ListDocuments(const std::string& folder, LeftOutDocuments* pLeftOut) const {
  std::optional<std::vector<std::string>> names = fs_gbk::TryListFileNames(
      folder + (m_nTextFormat == 0 ? "*.txt" : "*.seg"), pLeftOut ? &pLeftOut->nUnrepresentable : nullptr);
  if (!names) {
    if (pLeftOut) ++pLeftOut->nUnlisted;
    return {};
  }
  return std::move(*names);
}

std::vector<std::string> CTextClassifier::TrainingSegFiles(uint32_t nClass) const {
  // A ".seg" file left from an earlier run, of a document moved or deleted
  // since, is no training document of a raw-text corpus.
  if (!m_lstTrainingSegFiles.empty()) return m_lstTrainingSegFiles[nClass];
  const std::string folder = m_strTrainingFolder + m_vecClasses[nClass].strName + "/";
  std::vector<std::string> paths;
  for (const std::string& name : fs_gbk::ListFileNames(folder + "*.seg")) paths.push_back(folder + name);
  return paths;
}

bool CTextClassifier::LoadSegmenter() const {
  if (!theWordSegment.LoadData(fs_gbk::NativePath(GetStartupDir()).c_str())) return false;
  theWordSegment.m_nAnalysisMode = 2;
  return true;
}
