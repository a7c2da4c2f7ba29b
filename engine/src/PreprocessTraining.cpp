// Preprocessing of the training corpus: the category list with "classes.txt",
// the documents of every category and, for raw text, their ".seg" files.

#include "engine/TextClassifier.h"
#include "platform/Progress.h"
#include "platform/TextFile.h"
#include "segmentation/WordSegment.h"

bool CTextClassifier::EnumerateCategories() {
  CTextFileWriter classes;
  const bool bOpened = classes.Open(m_strResultFolder + "classes.txt");
  uint32_t index = 0;
  for (const std::string& name : ListCategoryFolders(m_strTrainingFolder)) {
    m_vecClasses.push_back({name, 0});
    classes.Printf("%u %s\n", index, name.c_str());
    ++index;
  }
  return classes.Close() && bOpened;
}

int CTextClassifier::PreprocessTraining() {
  m_vecClasses.clear();
  m_lstTerms.clear();
  m_leftOut = LeftOutDocuments();
  const bool bClassesWritten = EnumerateCategories();
  // K and N are those of the corpus as it is listed here: the folders may
  // have changed since the training-text dialog counted them.
  m_nClassCount = static_cast<uint32_t>(m_vecClasses.size());
  m_nTrainingDocs = 0;
  m_lstTrainingSegFiles.assign(m_vecClasses.size(), {});
  if (!bClassesWritten) return 0;
  if (m_nTextFormat == 0 && !LoadSegmenter()) return 0;
  std::vector<DocumentPath> documents;
  std::vector<uint32_t> documentClass;  // the category of every listed document
  for (uint32_t i = 0; i < m_nClassCount; ++i) {
    const std::string folder = m_strTrainingFolder + m_vecClasses[i].strName + "/";
    for (const std::string& name : ListDocuments(folder)) {
      progress::Tick();
      documents.push_back({folder, name});
      documentClass.push_back(i);
    }
  }
  bool bWritten = true;
  // Every later training step reads the ".seg" files of these documents
  // and of no other.
  for (size_t j : KeepDocuments(documents, bWritten)) {
    ++m_vecClasses[documentClass[j]].nDocCount;
    m_lstTrainingSegFiles[documentClass[j]].push_back(DocumentSegFile(documents[j]));
    ++m_nTrainingDocs;
  }
  theWordSegment.FreeData();
  return bWritten ? 1 : 0;
}
