#pragma once
// The feature-selection dialog: the method and the number of features to
// keep. The main dialog sets both before it runs the dialog and reads them
// after OK.
// Its controls are not built yet: it opens as an empty window.

#include <QString>

#include "uikit/KitDialog.h"

class CDlgFS : public uikit::CKitDialog {
 public:
  explicit CDlgFS(QWidget* parent = nullptr) : CKitDialog(parent) {
    setWindowTitle(QString::fromUtf8("特征选择"));
  }

  int m_nMethod = 0;      // 0 chi-square, 1 information gain, 2 mutual information, 3 rough set
  int m_nDimension = 0;   // number of features to keep
};
