/*
 * Fills one list with every document of the copied result list, in order, numbered from 1, with
 * the name of its assigned category. The columns are added in OnInitDialog before FillList runs,
 * because each row writes to columns 1 and 2.
 */
#include "DlgCRE.h"

#include "ClassNames.h"
#include "ZarvicDlg.h"
#include "uikit/GbkText.h"
#include "uikit/ListView.h"

CDlgCRE::CDlgCRE(CZarvicDlg* pParent) : CStepDialog(pParent), m_pParent(pParent) {
  setWindowTitle(QString::fromUtf8("分类结果/实例"));
  SetDialogSize(204, 139);
  m_listDocs = AddControl<uikit::CListView>(kIdDocuments, "", 7, 7, 190, 125);
  m_listDocs->setSelectionMode(QAbstractItemView::SingleSelection);
}

bool CDlgCRE::OnInitDialog() {
  CStepDialog::OnInitDialog();
  m_vecClasses = m_pParent->GetClassList();
  m_lstResults = m_pParent->GetResultList();
  m_listDocs->AddColumn(QString::fromUtf8("序号"), ScaledPixels(60));
  m_listDocs->AddColumn(QString::fromUtf8("文件名"), ScaledPixels(100));
  m_listDocs->AddColumn(QString::fromUtf8("划分类"), ScaledPixels(60));
  FillList();
  return true;
}

void CDlgCRE::FillList() {
  // The names are converted once per fill rather than once per row.
  const std::vector<QString> names = DisplayNames(m_vecClasses);
  m_listDocs->SetRedraw(false);
  int nSerial = 1;
  for (const DocResult& result : m_lstResults) {
    // A document with no assigned category, or an index outside the list, shows an empty name.
    AddResultRow(QString::number(nSerial), uikit::FromGbk(result.strFileName), NameAt(names, result.nAssignedClass));
    ++nSerial;
  }
  m_listDocs->SetRedraw(true);
}

void CDlgCRE::AddResultRow(const QString& serial, const QString& fileName, const QString& assignedName) {
  const int nRow = m_listDocs->AddItem(serial);
  m_listDocs->SetItemText(nRow, 1, fileName);
  m_listDocs->SetItemText(nRow, 2, assignedName);
}
