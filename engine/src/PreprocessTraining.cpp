// Preprocessing of the training corpus: the category list with "classes.txt",
// the documents of every category and, for raw text, their ".seg" files.

#include "engine/TextClassifier.h"
#include "platform/FileSystem.h"
#include "platform/Progress.h"
#include "platform/TextFile.h"
#include "segmentation/WordSegment.h"

bool CTextClassifier::EnumerateCategories() {
  CTextFileWriter classes;
  const bool bOpened = classes.Open(m_strResultFolder + "classes.txt");
  uint32_t index = 0;
  for (const fs_gbk::FolderEntry& e : fs_gbk::ListFolder(m_strTrainingFolder + "*.*", &m_leftOut.nUnrepresentable)) {
    if (!e.bFolder) continue;
    m_vecClasses.push_back({e.strName, 0});
    classes.Printf("%u %s\n", index, e.strName.c_str());
    ++index;
  }
  return classes.Close() && bOpened;
}

int CTextClassifier::PreprocessTraining() {
  m_vecClasses.clear();
  m_lstTerms.clear();
  m_lstTrainingSegFiles.clear();
  m_leftOut = LeftOutDocuments();
  if (!EnumerateCategories()) return 0;
  if (m_nTextFormat == 0 && !LoadSegmenter()) return 0;
  // With raw text the training steps read the ".seg" files of the documents
  // listed here, and no other.
  if (m_nTextFormat == 0) m_lstTrainingSegFiles.resize(m_vecClasses.size());
  std::vector<DocumentPath> documents;
  std::vector<uint32_t> documentClass;  // the category of every listed document
  for (uint32_t i = 0; i < ClassLoopCount(); ++i) {
    const std::string folder = m_strTrainingFolder + m_vecClasses[i].strName + "/";
    for (const std::string& name : ListDocuments(folder, &m_leftOut)) {
      progress::Tick();
      ++m_vecClasses[i].nDocCount;
      if (m_nTextFormat == 0) {
        documents.push_back({folder, name});
        documentClass.push_back(i);
        m_lstTrainingSegFiles[i].push_back(folder + SegFileName(name));
      }
    }
  }
  const size_t nFailed = SegmentDocuments(documents);
  theWordSegment.FreeData();
  if (nFailed == documents.size()) return 1;
  // A word file could not be written: the counts stop at that document, as
  // when the documents are segmented while they are listed.
  for (ClassInfo& c : m_vecClasses) c.nDocCount = 0;
  for (size_t j = 0; j <= nFailed; ++j) ++m_vecClasses[documentClass[j]].nDocCount;
  return 0;
}
