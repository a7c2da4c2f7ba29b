/*
 * Builds the test-results view: a tree of category names under one root, and a document list.
 * Category and result lists are copied from the main dialog when it opens, and display names are
 * computed once. Selecting a category item finds its index by name, and ShowClass refills the list
 * with that category's documents. Each row gets the right or wrong icon by comparing assigned and
 * true categories.
 */
#include "DlgCR.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "ClassNames.h"
#include "ZarvicArt.h"
#include "ZarvicDlg.h"
#include "uikit/GbkText.h"
#include "uikit/ListView.h"

namespace {

// The positions of the icons in the image lists.
enum : int { kTreeRoot = 0, kTreeCategory = 1 };
// These values must match the order of the icons in m_imageDocs: wrong first, then right.
enum : int { kDocWrong = 0, kDocRight = 1 };

}  // namespace

CDlgCR::CDlgCR(CZarvicDlg* pParent) : CStepDialog(pParent), m_pParent(pParent) {
  setWindowTitle(QString::fromUtf8("分类结果/测试"));
  SetDialogSize(259, 183);
  m_treeClasses = AddControl<QTreeWidget>(kIdClasses, "", 7, 7, 88, 169);
  m_listDocs = AddControl<uikit::CListView>(kIdDocuments, "", 97, 7, 155, 169);
  m_treeClasses->setHeaderHidden(true);
  m_treeClasses->setColumnCount(1);
  // A name wider than the tree scrolls it sideways instead of being cut.
  m_treeClasses->header()->setStretchLastSection(false);
  m_treeClasses->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_treeClasses->setIconSize(QSize(16, 16));
  connect(m_treeClasses, &QTreeWidget::currentItemChanged, this, &CDlgCR::OnTreeSelChanged);
}

bool CDlgCR::OnInitDialog() {
  CStepDialog::OnInitDialog();
  m_vecClasses = m_pParent->GetClassList();
  m_lstResults = m_pParent->GetResultList();
  m_vecNames = DisplayNames(m_vecClasses);
  InitControls();
  return true;
}

void CDlgCR::InitControls() {
  m_imageTree = {art::Icon(art::kDocumentsIcon), art::Icon(art::kCategoryIcon)};
  m_imageDocs = {art::Icon(art::kWrongIcon), art::Icon(art::kRightIcon)};
  m_listDocs->SetImageList(m_imageDocs);

  m_listDocs->AddColumn(QString::fromUtf8("序号"), ScaledPixels(45));
  m_listDocs->AddColumn(QString::fromUtf8("文件名"), ScaledPixels(60));
  m_listDocs->AddColumn(QString::fromUtf8("应属类"), ScaledPixels(60));
  m_listDocs->AddColumn(QString::fromUtf8("划分类"), ScaledPixels(60));

  // The categories are filled in before the tree is told, so adding them
  // selects nothing.
  auto* root = new QTreeWidgetItem(QStringList{QString::fromUtf8("测试文档")});
  root->setIcon(0, m_imageTree[kTreeRoot]);
  for (const QString& name : m_vecNames) {
    auto* item = new QTreeWidgetItem(root, QStringList{name});
    item->setIcon(0, m_imageTree[kTreeCategory]);
  }
  m_treeClasses->addTopLevelItem(root);
  root->setExpanded(true);

  // Category 0 is listed at once even though no tree item is current yet. With no categories,
  // ShowClass leaves the list empty.
  ShowClass(0);
}

void CDlgCR::ShowClass(unsigned nClass) {
  m_listDocs->DeleteAllItems();
  // A category outside the list has no documents to show.
  if (nClass >= m_vecNames.size()) return;
  const QString& shownName = m_vecNames[nClass];
  // Redraw is held off while rows are added, so a long list is painted once at the end.
  m_listDocs->SetRedraw(false);
  int nSerial = 1;
  for (const DocResult& result : m_lstResults) {
    // Documents with a negative true category never show under any category.
    if (result.nTrueClass < 0 || unsigned(result.nTrueClass) != nClass) continue;
    AddResultRow(result.nAssignedClass == result.nTrueClass, QString::number(nSerial),
                 uikit::FromGbk(result.strFileName), shownName, NameAt(m_vecNames, result.nAssignedClass));
    // Serials count only the listed rows, so they run 1, 2, 3 within each category.
    ++nSerial;
  }
  m_listDocs->SetRedraw(true);
}

void CDlgCR::AddResultRow(bool bRight, const QString& serial, const QString& fileName, const QString& trueName,
                          const QString& assignedName) {
  // The icon index comes straight from the position in m_imageDocs set in InitControls.
  const int nRow = m_listDocs->AddItem(serial, bRight ? kDocRight : kDocWrong);
  m_listDocs->SetItemText(nRow, 1, fileName);
  m_listDocs->SetItemText(nRow, 2, trueName);
  m_listDocs->SetItemText(nRow, 3, assignedName);
}

void CDlgCR::OnTreeSelChanged() {
  const QTreeWidgetItem* item = m_treeClasses->currentItem();
  if (!item) return;
  const QString text = item->text(0);
  for (size_t i = 0; i < m_vecNames.size(); ++i) {
    if (m_vecNames[i] == text) return ShowClass(unsigned(i));
  }
}
