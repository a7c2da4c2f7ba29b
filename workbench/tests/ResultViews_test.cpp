// The result views on a category list and a result list set in the engine:
// the rows and columns shown, the icons of right and wrong, the category
// filter of the tree, and results whose categories lie outside the list.
#include <QHeaderView>
#include <QTreeWidget>

#include "DialogTest.h"
#include "DlgCR.h"
#include "DlgCRE.h"
#include "uitest/LayoutCheck.h"
#include "ViewTest.h"
#include "ZarvicArt.h"
#include "ZarvicDlg.h"
#include "uikit/ListView.h"

namespace {

class ResultViewsTest : public DialogTest {
 protected:
  ResultViewsTest() {
    // Two categories share a name; 空类 has no documents.
    for (const char* name : {"体育", "经济", "空类", "体育"}) m_parent.m_classifier.m_vecClasses.push_back({Gbk(name), 1});
    // File name, true and assigned category; 9 and 7 lie outside the list,
    // -1 is a document without label or answer.
    const std::vector<DocResult> results = {
        {0, 0, "a.txt"}, {1, 0, "b.txt"}, {0, 1, "c.txt"}, {3, 3, "d.txt"},  {0, 9, "e.txt"},
        {7, 0, "f.txt"}, {-1, -1, "g.txt"}, {1, 1, "h.txt"}, {0, -1, Gbk("新闻 一.txt")},
    };
    m_parent.m_classifier.m_lstResults = results;
  }

  // Clicks the tree item `item` as a user does.
  static void Select(QTreeWidget* tree, QTreeWidgetItem* item) {
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
  }

  // The icon shown before row `nRow`, as green (right) or red (wrong) as its middle is.
  static std::string IconColour(uikit::CListView& list, int nRow) {
    QAbstractItemModel* model = list.model();
    const QIcon icon = model->data(model->index(nRow, 0), Qt::DecorationRole).value<QIcon>();
    if (icon.isNull()) return "none";
    const QColor middle = icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 3);
    if (middle.green() > middle.red() + 40) return "green";
    if (middle.red() > middle.green() + 40) return "red";
    return "none";
  }

  CZarvicDlg m_parent;
};

}  // namespace

TEST_F(ResultViewsTest, TestViewListsTheDocumentsOfTheSelectedCategory) {
  CDlgCR dlg(&m_parent);
  Open(dlg);
  EXPECT_EQ(dlg.windowTitle(), U("分类结果/测试"));
  EXPECT_EQ(Headings(*dlg.m_listDocs), (Row{"序号", "文件名", "应属类", "划分类"}));
  EXPECT_EQ(dlg.m_listDocs->header()->sectionSize(0), dlg.ScaledPixels(45));
  EXPECT_EQ(dlg.m_listDocs->header()->sectionSize(3), dlg.ScaledPixels(60));

  // The tree: the root and the categories in list order, expanded.
  QTreeWidget* tree = dlg.m_treeClasses;
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = tree->topLevelItem(0);
  EXPECT_EQ(root->text(0), U("测试文档"));
  EXPECT_TRUE(root->isExpanded());
  ASSERT_EQ(root->childCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(root->child(i)->text(0), uikit::FromGbk(m_parent.m_classifier.m_vecClasses[size_t(i)].strName));
  const QImage rootIcon = root->icon(0).pixmap(16, 16).toImage();
  EXPECT_EQ(rootIcon, art::Icon(art::kDocumentsIcon).pixmap(16, 16).toImage());
  EXPECT_EQ(root->child(0)->icon(0).pixmap(16, 16).toImage(), art::Icon(art::kCategoryIcon).pixmap(16, 16).toImage());

  // It opens on the first category; an assigned category outside the list
  // shows no name.
  const Table sport = {{"1", "a.txt", "体育", "体育"},
                       {"2", "c.txt", "体育", "经济"},
                       {"3", "e.txt", "体育", ""},
                       {"4", "新闻 一.txt", "体育", ""}};
  EXPECT_EQ(Rows(*dlg.m_listDocs), sport);
  EXPECT_EQ(IconColour(*dlg.m_listDocs, 0), "green");
  for (int row : {1, 2, 3}) EXPECT_EQ(IconColour(*dlg.m_listDocs, row), "red") << row;
  EXPECT_EQ(dlg.m_listDocs->GetItemImage(0), 1);
  EXPECT_EQ(dlg.m_listDocs->GetItemImage(1), 0);

  // Serial numbers start at 1 again; 应属类 is the category shown.
  Select(tree, root->child(1));
  const Table economy = {{"1", "b.txt", "经济", "体育"}, {"2", "h.txt", "经济", "经济"}};
  EXPECT_EQ(Rows(*dlg.m_listDocs), economy);
  EXPECT_EQ(IconColour(*dlg.m_listDocs, 0), "red");
  EXPECT_EQ(IconColour(*dlg.m_listDocs, 1), "green");

  Select(tree, root);
  EXPECT_EQ(Rows(*dlg.m_listDocs), economy) << "the root leaves the list of the last category";
  Select(tree, root->child(2));
  EXPECT_EQ(Rows(*dlg.m_listDocs), Table{}) << "a category without test documents";
  Select(tree, root->child(3));
  EXPECT_EQ(Rows(*dlg.m_listDocs), sport) << "of two categories with one name, the first";
  Select(tree, root->child(0));
  EXPECT_EQ(Rows(*dlg.m_listDocs), sport);

  ExpectNothingClipped(dlg, "DlgCR");
  SaveShot(dlg, "DlgCR");
  EXPECT_EQ(m_parent.m_classifier.m_lstResults.size(), 9u) << "the engine is not changed";
}

TEST_F(ResultViewsTest, UnlabelledViewListsEveryDocumentWithItsCategory) {
  CDlgCRE dlg(&m_parent);
  Open(dlg);
  EXPECT_EQ(dlg.windowTitle(), U("分类结果/实例"));
  EXPECT_EQ(Headings(*dlg.m_listDocs), (Row{"序号", "文件名", "划分类"}));
  EXPECT_EQ(dlg.m_listDocs->header()->sectionSize(1), dlg.ScaledPixels(100));
  EXPECT_EQ(dlg.m_listDocs->selectionMode(), QAbstractItemView::SingleSelection);
  const Table all = {{"1", "a.txt", "体育"}, {"2", "b.txt", "体育"}, {"3", "c.txt", "经济"},
                     {"4", "d.txt", "体育"}, {"5", "e.txt", ""},     {"6", "f.txt", "体育"},
                     {"7", "g.txt", ""},     {"8", "h.txt", "经济"}, {"9", "新闻 一.txt", ""}};
  EXPECT_EQ(Rows(*dlg.m_listDocs), all);
  for (int row = 0; row < dlg.m_listDocs->GetItemCount(); ++row) EXPECT_EQ(IconColour(*dlg.m_listDocs, row), "none");
  ExpectNothingClipped(dlg, "DlgCRE");
  SaveShot(dlg, "DlgCRE");
}

// Results whose categories the list does not hold, as after loading another
// classifier: nothing is looked up past the list.
TEST_F(ResultViewsTest, ResultsWithoutTheirCategoriesShowNoNames) {
  m_parent.m_classifier.m_vecClasses.clear();
  CDlgCR test(&m_parent);
  Open(test);
  EXPECT_EQ(test.m_treeClasses->topLevelItem(0)->childCount(), 0);
  EXPECT_EQ(test.m_listDocs->GetItemCount(), 0);
  Select(test.m_treeClasses, test.m_treeClasses->topLevelItem(0));
  EXPECT_EQ(test.m_listDocs->GetItemCount(), 0);

  CDlgCRE unlabelled(&m_parent);
  Open(unlabelled);
  ASSERT_EQ(unlabelled.m_listDocs->GetItemCount(), 9);
  for (int row = 0; row < 9; ++row) EXPECT_EQ(unlabelled.m_listDocs->GetItemText(row, 2), QString()) << row;

  m_parent.m_classifier.m_lstResults.clear();
  CDlgCRE empty(&m_parent);
  Open(empty);
  EXPECT_EQ(empty.m_listDocs->GetItemCount(), 0);
}

// The main window opens the view of its vector mode, with itself as parent.
TEST_F(ResultViewsTest, MainWindowOpensTheViewOfItsVectorMode) {
  m_parent.m_bClassified = true;
  int nTestRows = -1, nUnlabelledRows = -1;
  m_script.AnswerDialog<CDlgCR>([&](CDlgCR& dlg) {
    dlg.InitDialog();
    EXPECT_EQ(dlg.m_pParent, &m_parent);
    nTestRows = dlg.m_listDocs->GetItemCount();
    return int(QDialog::Accepted);
  });
  m_parent.m_classifier.m_nVectorMode = 1;
  m_parent.OnClassificationResult();
  EXPECT_EQ(nTestRows, 4) << "the first category's documents";

  m_script.AnswerDialog<CDlgCRE>([&](CDlgCRE& dlg) {
    dlg.InitDialog();
    nUnlabelledRows = dlg.m_listDocs->GetItemCount();
    return int(QDialog::Accepted);
  });
  m_parent.m_classifier.m_nVectorMode = 2;
  m_parent.OnClassificationResult();
  EXPECT_EQ(nUnlabelledRows, 9);
  EXPECT_EQ(m_script.PendingAnswers(), 0u);
  EXPECT_TRUE(m_script.Problems().empty());
}
