#include "uikit/TabCtrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QWheelEvent>
#include <functional>

namespace uikit {
namespace {

// The first tab starts this far from the control's left edge, as on the
// original platform, so pages placed at its left leave the frame visible.
const int kTabInset = 2;

// The row of tabs: tells its control of every left-button press after
// handling it, and ignores the wheel, which would select tabs without a press.
class CTabRow final : public QTabBar {
 public:
  CTabRow(QWidget* parent, std::function<void()> onLeftPress) : QTabBar(parent), m_onLeftPress(std::move(onLeftPress)) {
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QTabBar::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) m_onLeftPress();
  }
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }

 private:
  std::function<void()> m_onLeftPress;
};

}  // namespace

CTabCtrl::CTabCtrl(QWidget* parent) : QWidget(parent), m_pTabBar(new CTabRow(this, [this] { OnLButtonDown(); })) {
  m_pTabBar->move(kTabInset, 0);
}

int CTabCtrl::InsertItem(int index, const QString& text) {
  const int inserted = m_pTabBar->insertTab(index, text);
  m_pTabBar->resize(m_pTabBar->sizeHint());
  return inserted;
}

int CTabCtrl::GetItemCount() const { return m_pTabBar->count(); }

int CTabCtrl::GetCurFocus() const { return m_pTabBar->currentIndex(); }

QRect CTabCtrl::GetItemRect(int index) const {
  if (index < 0 || index >= m_pTabBar->count()) return {};
  return m_pTabBar->tabRect(index).translated(m_pTabBar->pos());
}

void CTabCtrl::OnLButtonDown() {}

void CTabCtrl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  const int top = m_pTabBar->count() > 0 ? m_pTabBar->geometry().bottom() : 0;
  frame.rect = QRect(0, top, width(), height() - top);
  frame.shape = QTabBar::RoundedNorth;
  frame.tabBarSize = m_pTabBar->size();
  frame.tabBarRect = m_pTabBar->geometry();
  frame.selectedTabRect = GetItemRect(GetCurFocus());
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

}  // namespace uikit
