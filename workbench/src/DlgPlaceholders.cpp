/*
 * Constructors for the three views declared in DlgViews.h: each keeps the main dialog and sets
 * only a title, so the window opens empty.
 */
#include <QString>

#include "DlgViews.h"
#include "ZarvicDlg.h"

CDlgTP::CDlgTP(CZarvicDlg* pParent) : CKitDialog(pParent), m_pParent(pParent) {
  setWindowTitle(QString::fromUtf8("文本表示"));
}

CDlgCR::CDlgCR(CZarvicDlg* pParent) : CKitDialog(pParent), m_pParent(pParent) {
  setWindowTitle(QString::fromUtf8("分类结果/测试"));
}

CDlgCRE::CDlgCRE(CZarvicDlg* pParent) : CKitDialog(pParent), m_pParent(pParent) {
  setWindowTitle(QString::fromUtf8("分类结果/实例"));
}
