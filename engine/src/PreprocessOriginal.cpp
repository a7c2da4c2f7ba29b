// Preprocessing of the documents to classify: a result record and a score
// vector for every document and, for raw text, their ".seg" files.

#include <unordered_set>

#include "engine/TextClassifier.h"
#include "platform/FileSystem.h"
#include "platform/Progress.h"
#include "segmentation/WordSegment.h"

int CTextClassifier::PreprocessOriginal() {
  m_lstScores.clear();
  m_lstResults.clear();
  m_lstOriginalSegFiles.clear();
  m_leftOut = LeftOutDocuments();
  if (m_nTextFormat == 0 && !LoadSegmenter()) return 0;
  std::vector<DocumentPath> documents;
  std::vector<int32_t> trueClass;  // the category of every listed document
  auto addDocuments = [&](const std::string& folder, int32_t nClass) {
    for (const std::string& name : ListDocuments(folder)) {
      progress::Tick();
      documents.push_back({folder, name});
      trueClass.push_back(nClass);
    }
  };
  if (m_nVectorMode == 1) {
    // The category folders of the test corpus as its listing shows them: a
    // training category without one has no documents here, which is no
    // folder that could not be listed.
    std::unordered_set<std::string> folders;
    for (std::string& name : ListCategoryFolders(m_strOriginalFolder)) folders.insert(std::move(name));
    for (uint32_t i = 0; i < ClassLoopCount(); ++i)
      if (folders.count(m_vecClasses[i].strName) != 0)
        addDocuments(m_strOriginalFolder + m_vecClasses[i].strName + "/", static_cast<int32_t>(i));
    CountUnknownClassDocuments(folders);
  } else if (m_nVectorMode == 2) {
    addDocuments(m_strOriginalFolder, -1);
  }
  bool bWritten = true;
  // The vector file has one line per record, from the ".seg" file kept
  // with it: a document that appears since adds none.
  for (size_t j : KeepDocuments(documents, bWritten)) {
    m_lstResults.push_back({trueClass[j], -1, fs_gbk::FileTitle(documents[j].strFileName) + ".txt"});
    m_lstScores.emplace_back(m_nClassCount, 0.0);
    m_lstOriginalSegFiles.push_back(DocumentSegFile(documents[j]));
  }
  theWordSegment.FreeData();
  // Documents to classify were asked for, but none of a known category was found.
  const bool bNoneFound = (m_nVectorMode == 1 || m_nVectorMode == 2) && m_lstResults.empty();
  return bWritten && !bNoneFound ? 1 : 0;
}

void CTextClassifier::CountUnknownClassDocuments(const std::unordered_set<std::string>& folders) {
  std::unordered_set<std::string> known;
  for (uint32_t i = 0; i < ClassLoopCount(); ++i) known.insert(m_vecClasses[i].strName);
  for (const std::string& name : folders) {
    if (known.count(name) != 0) continue;
    m_leftOut.nUnknownClass += static_cast<int>(ListDocuments(m_strOriginalFolder + name + "/").size());
  }
}
