/*
 * Creates the three pages as hidden children. Once the tabs exist, Init sets each page up and fits
 * it below the tabs. m_nCurrentPage follows the shown page, and a left-button press swaps it for
 * the page of the focused tab.
 */
#include "MyTabCtrl.h"

#include "DlgKcv.h"
#include "DlgRss.h"
#include "DlgRss1.h"

CMyTabCtrl::CMyTabCtrl(QWidget* parent) : CTabCtrl(parent), m_tabPages{} {
  m_tabPages[0] = new CDlgRss(this);
  m_tabPages[1] = new CDlgKcv(this);
  m_tabPages[2] = new CDlgRss1(this);
  m_nPageCount = 3;
  for (int i = 0; i < m_nPageCount; ++i) m_tabPages[i]->hide();
}

void CMyTabCtrl::Init() {
  m_nCurrentPage = 0;
  for (int i = 0; i < m_nPageCount; ++i) m_tabPages[i]->InitDialog();
  m_tabPages[0]->show();
  for (int i = 1; i < m_nPageCount; ++i) m_tabPages[i]->hide();
  SetRectangle();
}

void CMyTabCtrl::SetRectangle() {
  const QRect item = GetItemRect(0);
  const int itemBottom = item.y() + item.height();
  // Example: a first tab at (2, 2), 20 high, in a 218 by 151 control gives a page at (2, 23), 215
  // by 127.
  const QRect place(item.x(), itemBottom + 1, width() - item.x() - 1, height() - itemBottom - 2);
  for (int i = 0; i < m_nPageCount; ++i) {
    m_tabPages[i]->setGeometry(place);
    m_tabPages[i]->raise();
    m_tabPages[i]->setVisible(i == 0);
  }
}

void CMyTabCtrl::OnLButtonDown() {
  const int nFocus = GetCurFocus();
  // Ignores the tab already shown and any index outside 0 to m_nPageCount - 1, such as -1.
  if (nFocus == m_nCurrentPage || nFocus < 0 || nFocus >= m_nPageCount) return;
  m_tabPages[m_nCurrentPage]->hide();
  m_nCurrentPage = nFocus;
  m_tabPages[m_nCurrentPage]->show();
  m_tabPages[m_nCurrentPage]->setFocus();
}
