#pragma once
// The about box: the program icon, its name and version, and OK.

#include "uikit/KitDialog.h"

class CAboutDlg final : public uikit::CKitDialog {
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};
