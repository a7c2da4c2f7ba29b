#pragma once
// The texts-to-classify dialog: the folder of the documents to classify,
// their format and whether they are a labelled test corpus. The main dialog
// reads the fields below after OK.
// Its controls are not built yet: it opens as an empty window.

#include <QString>
#include <string>

#include "uikit/KitDialog.h"

class CDlgFT : public uikit::CKitDialog {
 public:
  explicit CDlgFT(QWidget* parent = nullptr) : CKitDialog(parent) {
    setWindowTitle(QString::fromUtf8("原始文本"));
  }

  int m_bTest = 0;           // the documents are a labelled test corpus
  int m_nFormat = 0;         // 0 raw text "*.txt", 1 segmented "*.seg"
  std::string m_strFolder;   // ends with '/' once chosen
  int m_nMode = 2;           // 1 test documents, 2 unlabelled documents
  int m_nClassCount = 0;     // category sub-folders found (test mode)
  int m_nDocCount = 0;       // documents found
  std::string m_strInfo;     // the count line
};
