/*
 * Builds the main window with its fonts, size, tab control and OK and Cancel buttons. OnInitDialog
 * then inserts the three tabs and only then calls Init, which measures the first tab to place the
 * pages.
 */
#include "VarnixDlg.h"

#include <QFont>

#include "MyTabCtrl.h"
#include "VarnixArt.h"

CVarnixDlg::CVarnixDlg(QWidget* parent) : CKitDialog(parent), m_hIcon(VarnixIcon()) {
  setWindowTitle(QStringLiteral("Varnix"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QFont dialogFont = font();
  dialogFont.setFamilies({QString::fromUtf8("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
  dialogFont.setPointSize(9);
  setFont(dialogFont);
  SetDialogSize(232, 188);
  m_tab = new CMyTabCtrl(this);
  // With kIdTab 1001 the name is "id1001".
  m_tab->setObjectName(QStringLiteral("id%1").arg(kIdTab));
  Place(m_tab, 7, 7, 218, 151);
  AddOkCancel(37, 165, 35, 16, 158, 165, 35, 16);
}

bool CVarnixDlg::OnInitDialog() {
  CKitDialog::OnInitDialog();
  setWindowIcon(m_hIcon);
  m_tab->InsertItem(0, QString::fromUtf8("随机子抽样"));
  m_tab->InsertItem(1, QString::fromUtf8("K折交叉确认"));
  m_tab->InsertItem(2, QString::fromUtf8("随机子抽样2"));
  m_tab->Init();
  return true;
}
