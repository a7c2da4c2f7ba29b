#pragma once
// The training-text dialog: the training corpus folder, its format and the
// result folder, or the folder of an existing classifier to load. The main
// dialog reads the fields below after OK.
// Its controls are not built yet: it opens as an empty window.

#include <QString>
#include <string>

#include "uikit/KitDialog.h"

class CDlgTT : public uikit::CKitDialog {
 public:
  explicit CDlgTT(QWidget* parent = nullptr) : CKitDialog(parent) {
    setWindowTitle(QString::fromUtf8("训练文本"));
  }

  std::string m_strTrainingFolder;  // ends with '/' once chosen
  std::string m_strResultFolder;    // ends with '/'
  int m_nFormat = 0;                // 0 raw text "*.txt", 1 segmented "*.seg"
  std::string m_strInfo;            // the count line
  int m_bReadClassifier = 0;        // load an existing classifier instead of training
  bool m_bModelChosen = false;      // a model folder was chosen
  std::string m_strModelFolder;     // ends with '/'
  int m_nClassCount = 0;            // category sub-folders of the training folder
  int m_nDocCount = 0;              // training documents in them
};
