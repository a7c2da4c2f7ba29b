#pragma once
// The tab control of the main window with its pages: the split by
// proportion, the placeholder page and the split by count. The pages are
// child dialogs placed in the display area; a left-button press on another
// tab shows its page. Selecting a tab with the keyboard moves only the
// selection, and the page stays until the tab is pressed.

#include "uikit/TabCtrl.h"

class CTabPage;

class CMyTabCtrl final : public uikit::CTabCtrl {
 public:
  explicit CMyTabCtrl(QWidget* parent = nullptr);

  // Initialises the pages, shows the first one and places them all; called
  // once, after the tabs were inserted.
  void Init();
  // Places every page in the display area: from the left of the first tab to
  // one pixel inside the right edge, from one pixel below the tabs to two
  // pixels above the bottom. Shows the first page and hides the others.
  void SetRectangle();

  CTabPage* m_tabPages[5];       // pages 0 to 2; the control's children
  int m_nCurrentPage = 0;            // index of the visible page
  int m_nPageCount = 0;              // number of pages, 3

 protected:
  // Shows the page of the tab that now has the focus, when it is another one,
  // and gives it the keyboard focus.
  void OnLButtonDown() override;
};
