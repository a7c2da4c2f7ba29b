#pragma once
// A page of the main window's tab control: a child dialog without caption or
// border, in the pages' font ("MS Shell Dlg" 8, where it exists).

#include "uikit/KitDialog.h"

class CTabPage : public uikit::CKitDialog {
 public:
  explicit CTabPage(QWidget* parent);

 protected:
  // A page is no window of its own: Escape goes on to the main window (as
  // Cancel there) instead of closing the page.
  void keyPressEvent(QKeyEvent* event) override;
};
