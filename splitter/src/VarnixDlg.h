#pragma once
// The splitter's main window: a tab control with the three pages of the
// program, and OK and Cancel, both of which end the program.

#include <QIcon>

#include "uikit/KitDialog.h"

class CMyTabCtrl;

class CVarnixDlg final : public uikit::CKitDialog {
 public:
  // The id of the tab control, by which the tests find it too.
  enum : int { kIdTab = 1001 };

  explicit CVarnixDlg(QWidget* parent = nullptr);

  QIcon m_hIcon;
  CMyTabCtrl* m_tab;

 protected:
  // Sets the window icon, inserts the three tabs and lets the tab control
  // show its first page.
  bool OnInitDialog() override;
};
