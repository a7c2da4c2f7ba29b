#pragma once
// A tab control: a row of tabs over a framed display area. The pages are the
// owner's own child windows, placed in the display area and shown by the
// owner: selecting a tab moves only the selection. A derived control learns
// of a left-button press on the tabs through OnLButtonDown, after the press
// has selected its tab.

#include <QRect>
#include <QString>
#include <QWidget>

class QTabBar;

namespace uikit {

class CTabCtrl : public QWidget {
 public:
  explicit CTabCtrl(QWidget* parent = nullptr);

  // Inserts a tab showing `text` before tab `index` (at the end when `index`
  // is past it); returns the new tab's index.
  int InsertItem(int index, const QString& text);
  int GetItemCount() const;
  // The index of the tab that has the focus, which is the selected one; -1
  // without tabs.
  int GetCurFocus() const;
  // The rectangle of tab `index` in the control's coordinates (empty for an
  // index without a tab).
  QRect GetItemRect(int index) const;
  // The row of tabs, for tests that press on a tab.
  QTabBar* TabBar() const { return m_pTabBar; }

 protected:
  // Called after a left-button press on the tabs was handled; the default
  // does nothing.
  virtual void OnLButtonDown();

  void paintEvent(QPaintEvent* event) override;

 private:
  QTabBar* m_pTabBar;
};

}  // namespace uikit
