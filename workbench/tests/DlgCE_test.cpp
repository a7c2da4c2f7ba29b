// The evaluation dialog opened on result lists made here, driven with the
// mouse: every grid cell, the summary texts, the chart's series, the tree,
// "选项", the two radios and "保存"; the layout with 7 and with 30 categories
// (with ZARVIC_SCREENSHOTS naming a folder, saved there as PNGs).
#include "DlgCE.h"

#include <gtest/gtest.h>

#include <memory>

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "uitest/LayoutCheck.h"
#include "ZarvicDlg.h"
#include "evaluation/EvaluationWorkbook.h"
#include "platform/Gbk.h"
#include "testsupport/TempDir.h"
#include "testsupport/WriteFailure.h"
#include "uikit/FlexGrid.h"
#include "uikit/LineGraph.h"
#include "uikit/TestApplication.h"
#include "uikit/UiScript.h"

namespace {

// Widget texts are compared as QStrings, so the UTF-8 literals of the expectations become QStrings
// here.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
// The engine is given its category names as GBK bytes; a name that does not convert becomes an
// empty string.
std::string G(const char* utf8) { return gbk::FromUtf8(utf8).value_or(std::string()); }

// Each test builds a fresh main dialog whose engine it fills directly, then opens the evaluation
// dialog on it.
class DlgCETest : public ::testing::Test {
 protected:
  // The main dialog's engine holds `names` and one result per (true, assigned) pair.
  void SetUpEngine(const std::vector<const char*>& names, const std::vector<std::pair<int, int>>& pairs) {
    // SetUpEngine only appends, so a test that refills the engine must clear both lists first.
    for (const char* name : names) m_main.m_classifier.m_vecClasses.push_back({G(name), 0});
    for (const auto& [truth, assigned] : pairs)
      m_main.m_classifier.m_lstResults.push_back({truth, assigned, "doc.txt"});
    // The engine's result folder is this test's temporary folder, so "保存" writes its workbook
    // there.
    m_main.m_classifier.m_strResultFolder = m_dir.Folder();
  }

  // Opens a new dialog on the main dialog and waits until it shows.
  CDlgCE& Open() {
    // A dialog made while another is open replaces it, and the old one is destroyed here.
    m_dlg = std::make_unique<CDlgCE>(&m_main);
    m_dlg->show();
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
    // returns a reference.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    return *m_dlg;
  }

  template <class Control>
  Control* Child(int nId) {
    // Controls are found by their object name "id" followed by the id, such as "id1009".
    auto* control = m_dlg->findChild<Control*>(QStringLiteral("id%1").arg(nId));
    EXPECT_NE(control, nullptr) << nId;
    return control;
  }
  void ClickButton(int nId) {
    auto* button = Child<QAbstractButton>(nId);
    // A radio is clicked 6 pixels in from its left edge, on its indicator, rather than at the
    // centre of a box that may be wider than its label; other buttons are clicked at their centre.
    const bool bRadio = qobject_cast<QRadioButton*>(button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                      bRadio ? QPoint(6, button->height() / 2) : button->rect().center());
  }
  void ClickTreeItem(QTreeWidgetItem* item) {
    QTreeWidget* tree = m_dlg->m_treeClasses;
    // Scrolling first keeps the item's rectangle inside the viewport; otherwise the click could
    // land outside the tree.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
  }
  QTreeWidgetItem* TreeItem(int nChild) const {
    QTreeWidgetItem* root = m_dlg->m_treeClasses->topLevelItem(0);
    // A negative nChild selects the root "测试文档", and any other value selects that child, in
    // category order.
    return nChild < 0 ? root : root->child(nChild);
  }

  // The summary grid's nine cells are read row by row, matching the order that SummaryGrid builds.
  std::vector<QString> SummaryCells() const {
    std::vector<QString> cells;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) cells.push_back(m_dlg->m_gridSummary->TextMatrix(r, c));
    return cells;
  }
  QString SummaryText() const { return m_dlg->m_editSummary->toPlainText(); }

  // Members are built in declaration order, so the application exists before m_main. The dialog is
  // declared last, so it is destroyed first, before the main dialog that is its parent.
  QApplication& m_app = uikit::TestApplication();  // before any widget
  CTempDir m_dir;
  uikit::CUiScript m_script;
  // The main dialog is never shown; it only holds the engine and m_runFiles for the evaluation
  // dialog.
  CZarvicDlg m_main;
  std::unique_ptr<CDlgCE> m_dlg;
};

// Three categories, the third without documents: 体育 has 4 (one assigned
// to 经济), 经济 3. The texts-to-classify dialog counted 12 documents,
// including a folder the training lacked; the evaluation counts the 7 results.
class ThreeCategories : public DlgCETest {
 protected:
  void SetUp() override {
    // 体育 has 4 documents, 3 kept and 1 sent to 经济. 经济 keeps all 3 of its own. 空 gets none, either
    // as truth or as assignment.
    SetUpEngine({"体育", "经济", "空"}, {{0, 0}, {0, 1}, {0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}});
    m_main.m_classifier.m_nOriginalDocs = 12;
    Open();
  }
};

const std::vector<QString> kHeaders = {U("真正属于该类的文档数"), U("真正不属于该类的文档数"), U("判断为属于该类的文档数"),
                                       U("判断为不属于该类的文档数")};

// Row 1 holds the "判断为属于" counts and row 2 the "判断为不属于" counts; a and c are for documents truly in
// the category, b and d for those truly not.
std::vector<QString> SummaryGrid(const QString& corner, int a, int b, int c, int d) {
  return {corner, kHeaders[0], kHeaders[1], kHeaders[2], QString::number(a), QString::number(b),
          kHeaders[3], QString::number(c), QString::number(d)};
}

}  // namespace

TEST_F(ThreeCategories, OpensCollapsedOnTheSummaryOfAllCategories) {
  CDlgCE& dlg = *m_dlg;
  EXPECT_EQ(dlg.windowTitle(), U("分类评测"));
  EXPECT_EQ(dlg.m_nTotalDocs, 7);
  // Adding 体育's cells (3,0,1,3) to 经济's (3,1,0,3) gives 6,1,1,6; 空's 7 true negatives do not enter
  // the global figures.
  EXPECT_EQ(SummaryCells(), SummaryGrid(U("全局"), 6, 1, 1, 6));
  // Micro figures are 6 of 7, or 85.71%. The macro recall is the mean of 75 and 100 over 体育 and 经济
  // only, which gives 87.50; averaging in 空's 0 would give 58.33.
  EXPECT_EQ(SummaryText(), U("总测试文档数：7\n\n微平均查全率：85.71%\n微平均查准率：85.71%\n\n"
                             "宏平均查全率：87.50%\n宏平均查准率：87.50%"));
  // Collapsed, the dialog ends where the separator starts, so the lower pane with the matrix and
  // chart lies outside it.
  EXPECT_EQ(dlg.height(), Child<QFrame>(CDlgCE::kIdSeparator)->y()) << "collapsed at the separator";
  EXPECT_TRUE(Child<QRadioButton>(CDlgCE::kIdMatrixRadio)->isChecked());
  EXPECT_FALSE(dlg.m_chart->isVisibleTo(&dlg));
  EXPECT_TRUE(dlg.m_gridMatrix->isVisibleTo(&dlg));

  QTreeWidgetItem* root = TreeItem(-1);
  EXPECT_EQ(root->text(0), U("测试文档"));
  EXPECT_TRUE(root->isExpanded());
  ASSERT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->child(2)->text(0), U("空"));
}

TEST_F(ThreeCategories, MatrixGridAndChart) {
  CDlgCE& dlg = *m_dlg;
  // Rows are true categories and columns are assigned ones, so the 1 in row 体育, column 经济 is the
  // misassigned document.
  const char* matrix[4][4] = {{"", "体育", "经济", "空"}, {"体育", "3", "1", "0"}, {"经济", "0", "3", "0"}, {"空", "0", "0", "0"}};
  ASSERT_EQ(dlg.m_gridMatrix->Rows(), 4);
  ASSERT_EQ(dlg.m_gridMatrix->Cols(), 4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(dlg.m_gridMatrix->TextMatrix(r, c), U(matrix[r][c])) << r << "," << c;

  const uikit::CLineGraph& chart = *dlg.m_chart;
  EXPECT_EQ(chart.Title(), U("查全率/查准率"));
  EXPECT_EQ(chart.Subtitle(), U("单位：%"));
  EXPECT_EQ(chart.Segments(), (QStringList{U("体育"), U("经济"), U("空"), U("宏平均"), U("微平均")}));
  ASSERT_EQ(chart.SeriesCount(), 2);
  EXPECT_EQ(chart.SeriesName(1), U("查全率"));
  EXPECT_EQ(chart.SeriesColor(1), QColor(255, 0, 0));
  EXPECT_EQ(chart.SeriesName(2), U("查准率"));
  EXPECT_EQ(chart.SeriesColor(2), QColor(255, 255, 0));
  // Chart values are whole percents, truncated: 87.5 shows as 87 and 85.71 as 85. The first three
  // values are the recalls of 体育 (3 of 4), 经济 and 空.
  EXPECT_EQ(chart.Values(1), (std::vector<int>{75, 100, 0, 87, 85}));
  EXPECT_EQ(chart.Values(2), (std::vector<int>{100, 75, 0, 87, 85}));
}

TEST_F(ThreeCategories, TreeClicksShowOneCategoryOrAll) {
  ClickTreeItem(TreeItem(1));
  // For 经济, b=1 is the 体育 document judged 经济, and d=3 counts 体育's correctly kept documents.
  EXPECT_EQ(SummaryCells(), SummaryGrid(U("经济"), 3, 1, 0, 3));
  EXPECT_EQ(SummaryText(), U("当前类别：经济\n\n测试文档数：3\n\n查全率：100.00%\n查准率：75.00%"));
  ClickTreeItem(TreeItem(2));
  EXPECT_EQ(SummaryCells(), SummaryGrid(U("空"), 0, 0, 0, 7));
  // A category with no documents shows 0.00% rather than dividing by zero.
  EXPECT_EQ(SummaryText(), U("当前类别：空\n\n测试文档数：0\n\n查全率：0.00%\n查准率：0.00%"));
  ClickTreeItem(TreeItem(0));
  EXPECT_EQ(SummaryCells(), SummaryGrid(U("体育"), 3, 0, 1, 3));
  ClickTreeItem(TreeItem(-1));
  EXPECT_EQ(SummaryCells(), SummaryGrid(U("全局"), 6, 1, 1, 6));
  EXPECT_TRUE(SummaryText().startsWith(U("总测试文档数：7\n")));
  // No click raised a message box.
  EXPECT_TRUE(m_script.Messages().empty());
}

TEST_F(ThreeCategories, OptionsShowsAndHidesTheLowerPaneAndTheRadiosSwitchIt) {
  CDlgCE& dlg = *m_dlg;
  const int collapsed = dlg.height();
  ClickButton(CDlgCE::kIdOptions);
  EXPECT_TRUE(dlg.m_bExpanded);
  EXPECT_EQ(dlg.height(), dlg.m_nFullHeight);
  // Expanded, the dialog reaches past the matrix grid's bottom edge, so the whole lower pane
  // shows.
  EXPECT_GT(dlg.height(), dlg.m_gridMatrix->geometry().bottom());
  ClickButton(CDlgCE::kIdChartRadio);
  EXPECT_TRUE(dlg.m_chart->isVisible());
  EXPECT_FALSE(dlg.m_gridMatrix->isVisible());
  ClickButton(CDlgCE::kIdMatrixRadio);
  EXPECT_FALSE(dlg.m_chart->isVisible());
  EXPECT_TRUE(dlg.m_gridMatrix->isVisible());
  ClickButton(CDlgCE::kIdOptions);
  EXPECT_FALSE(dlg.m_bExpanded);
  EXPECT_EQ(dlg.height(), collapsed);
}

// The main window hands the dialog the settings files as its last
// classification found them.
TEST_F(ThreeCategories, SaveWritesTheWorkbookOnlyWithBothSettingsFiles) {
  // The workbook name is stored as GBK, and the test folder's file names are compared as UTF-8.
  const std::string workbook = gbk::ToUtf8Lossy(evaluation::kWorkbookName);
  m_dir.WriteFile("fsinfo.dat", "CHI # FSMode\r\n1000 # Old Dimensionality\r\n50 # New Dimensionality\r\n");
  // Each change to m_runFiles is followed by a new Open, so each dialog sees the files as read
  // just before it.
  m_main.m_runFiles = evaluation::ReadRunFiles(m_dir.Folder());
  Open();
  ClickButton(CDlgCE::kIdSave);
  EXPECT_FALSE(m_dir.Exists(workbook)) << "no params.dat: nothing is written";
  EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{U("分类评价保存失败！")});
  m_script.ClearMessages();
  m_dir.WriteFile("params.dat", "KNN # Classifier\r\n20 # Neighbor\r\n0 # Similarity\r\n");
  m_main.m_runFiles = evaluation::ReadRunFiles(m_dir.Folder());
  Open();
  ClickButton(CDlgCE::kIdSave);
  // The expected bytes are built from the dialog's own data by the same evaluation functions.
  const auto sheets =
      evaluation::WorkbookSheets(m_dlg->m_runFiles, m_dlg->m_vecClasses, m_dlg->m_ppMatrix, m_dlg->m_vecScores);
  ASSERT_TRUE(sheets);
  EXPECT_EQ(m_dir.ReadFile(workbook), xls::WorkbookBytes(*sheets));
  // 87.50 is the F1 of the macro recall and the macro precision, both 87.50. The mean of the two
  // categories' own F1s, 85.71 each, would give 85.71.
  EXPECT_EQ(gbk::ToUtf8Lossy((*sheets)[0].rows[1][7]), "87.50") << "宏F1值";
  EXPECT_TRUE(m_script.Messages().empty());
}

// A result folder that cannot take the workbook: 保存 says so and leaves the
// workbook saved before as it was, with no partial file beside it.
namespace {
class DlgCEWriteFailure : public DlgCETest, public ::testing::WithParamInterface<WriteFailure> {};
}  // namespace

TEST_P(DlgCEWriteFailure, AWorkbookThatCannotBeWrittenIsSaid) {
  const std::string workbook = gbk::ToUtf8Lossy(evaluation::kWorkbookName);
  SetUpEngine({"体育", "经济"}, {{0, 0}, {1, 1}, {1, 0}});
  CTempDir dir;
  dir.MakeFolder("r");
  // Until Restore, the failing object makes the folder "r" fail in the way that this parameter
  // names.
  CFailingFolder failing(GetParam(), dir.Folder() + "r");
  dir.WriteFile("r/fsinfo.dat", "CHI # FSMode\r\n1000 # Old Dimensionality\r\n50 # New Dimensionality\r\n");
  dir.WriteFile("r/params.dat", "KNN # Classifier\r\n20 # Neighbor\r\n0 # Similarity\r\n");
  dir.WriteFile("r/" + workbook, "old workbook");
  // The settings files as the classification found them, before the folder failed.
  m_main.m_runFiles = evaluation::ReadRunFiles(dir.Folder() + "r/");
  // When the folder cannot be made to fail here, the test is skipped with the reason that failing
  // gives.
  if (!failing.Fail(1000)) GTEST_SKIP() << failing.Why();
  // The folder's listing is taken before saving, so that any leftover file shows up as a
  // difference.
  const std::vector<std::string> names = dir.Names("r");
  m_main.m_classifier.m_strResultFolder = dir.Folder() + "r/";
  Open();
  ClickButton(CDlgCE::kIdSave);
  // Restoring comes before the assertions, so a fatal one cannot leave the folder failing, and so
  // the checks below can read it.
  failing.Restore();
  ASSERT_EQ(m_script.Messages().size(), 1u);
  EXPECT_EQ(m_script.Messages()[0].strText, U("分类评价保存失败！"));
  EXPECT_EQ(m_script.Messages()[0].strCaption, U("分类"));
  EXPECT_EQ(m_script.Messages()[0].icon, uikit::BoxIcon::Exclamation);
  EXPECT_EQ(m_script.Messages()[0].pOwner, m_dlg.get());
  EXPECT_EQ(dir.ReadFile("r/" + workbook), "old workbook");
  EXPECT_EQ(dir.Names("r"), names) << "no temporary file is left";
  m_dlg.reset();
}

// One test instance runs per entry of kWriteFailures, and each is named by WriteFailureName.
INSTANTIATE_TEST_SUITE_P(WriteFailure, DlgCEWriteFailure, ::testing::ValuesIn(kWriteFailures), WriteFailureName);

TEST_F(DlgCETest, TreeNamesMatchTheFirstCategoryOfThatName) {
  // A category named as the root, and two of one name.
  SetUpEngine({"测试文档", "甲", "甲"}, {{0, 0}, {1, 1}, {2, 1}});
  Open();
  ClickTreeItem(TreeItem(1));
  ClickTreeItem(TreeItem(-1));
  EXPECT_EQ(SummaryCells()[0], U("测试文档"));
  ClickTreeItem(TreeItem(2));
  EXPECT_EQ(SummaryCells(), SummaryGrid(U("甲"), 1, 1, 0, 1));
}

TEST_F(DlgCETest, ANameWiderThanTheTreeIsShownWholeAndScrollsItSideways) {
  SetUpEngine({"administrator-commands-and-daemons", "甲"}, {{0, 0}, {1, 1}});
  Open();
  QTreeWidget* tree = m_dlg->m_treeClasses;
  QTreeWidgetItem* item = TreeItem(0);
  const int nNameWidth = tree->fontMetrics().horizontalAdvance(item->text(0));
  EXPECT_GE(tree->visualItemRect(item).width(), nNameWidth) << "the name is not cut";
  EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0) << "the tree scrolls to it";
  // Its first letters, where a user clicks it.
  const QRect rect = tree->visualItemRect(item);
  // Clicking near the left edge reaches the item even when the name's centre lies beyond the
  // viewport.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 8, rect.center().y()));
  EXPECT_EQ(SummaryCells()[0], U("administrator-commands-and-daemons"));
}

TEST_F(DlgCETest, NoResultShowsZeros) {
  SetUpEngine({"体育", "经济"}, {});
  Open();
  EXPECT_EQ(SummaryCells(), SummaryGrid(U("全局"), 0, 0, 0, 0));
  EXPECT_EQ(SummaryText(), U("总测试文档数：0\n\n微平均查全率：0.00%\n微平均查准率：0.00%\n\n"
                             "宏平均查全率：0.00%\n宏平均查准率：0.00%"));
  // With two categories, the chart has four values: one per category, then the macro and micro
  // averages.
  EXPECT_EQ(m_dlg->m_chart->Values(1), (std::vector<int>{0, 0, 0, 0}));
}

// The summary grid shows its three rows and columns without scrolling.
void ExpectSummaryWhole(const CDlgCE& dlg, const char* name) {
  EXPECT_FALSE(dlg.m_gridSummary->verticalScrollBar()->isVisible()) << name;
  EXPECT_FALSE(dlg.m_gridSummary->horizontalScrollBar()->isVisible()) << name;
}

TEST_F(DlgCETest, ScreenshotsWithSevenAndThirtyCategories) {
  const char* seven[] = {"体育", "经济", "政治", "军事", "教育", "艺术", "计算机"};
  for (int n : {7, 30}) {
    // The fixture is reused for both sizes, and SetUpEngine appends, so both lists are emptied
    // first.
    m_main.m_classifier.m_vecClasses.clear();
    m_main.m_classifier.m_lstResults.clear();
    std::vector<const char*> names;
    std::vector<std::string> made;
    for (int i = 0; i < n; ++i) made.push_back(n == 7 ? seven[i] : "类别" + std::to_string(i + 1));
    // names points into made, which stays alive until SetUpEngine has copied the names.
    for (const std::string& name : made) names.push_back(name.c_str());
    // Mostly right, with a share of errors that varies by category.
    std::vector<std::pair<int, int>> pairs;
    for (int c = 0; c < n; ++c)
      for (int d = 0; d < 20 + 3 * c; ++d) pairs.push_back({c, d % (3 + c % 5) == 0 ? (c + 1 + d % 3) % n : c});
    SetUpEngine(names, pairs);
    CDlgCE& dlg = Open();
    // Selecting the last category puts the widest name in the summary grid before the layout is
    // checked.
    ClickTreeItem(TreeItem(n - 1));
    ClickButton(CDlgCE::kIdOptions);
    const std::string name = "DlgCE-" + std::to_string(n);
    ExpectNothingClipped(dlg, name.c_str());
    ExpectSummaryWhole(dlg, name.c_str());
    SaveShot(dlg, (name + "-matrix").c_str());
    ClickButton(CDlgCE::kIdChartRadio);
    QTest::qWait(1200);  // the chart's drawing animation
    SaveShot(dlg, (name + "-chart").c_str());
    ClickButton(CDlgCE::kIdOptions);
    SaveShot(dlg, (name + "-collapsed").c_str());
    // The dialog is destroyed before the next size refills the engine it was made on.
    m_dlg.reset();
  }
}

// Long Chinese and ASCII category names: the chart shows every one whole
// within its window, and the summary grid cuts a long name in its first
// cell within the column's width, so that the headings keep their room.
TEST_F(DlgCETest, LongNamesShowWholeInTheChartAndCutShortInTheSummaryGrid) {
  const std::vector<const char*> names = {"滤镜与插件-Filters-and-Plug-ins", "绘画工具", "图层与图层模式",
                                          "系统管理与软件包", "网络与编程-networking-and-programming",
                                          "常见问题 FAQ", "administrator-commands-and-daemons"};
  std::vector<std::pair<int, int>> pairs;
  for (int c = 0; c < int(names.size()); ++c)
    for (int d = 0; d < 10; ++d) pairs.push_back({c, d % 4 == 0 ? (c + 1) % int(names.size()) : c});
  SetUpEngine(names, pairs);
  CDlgCE& dlg = Open();
  // The widths are taken before the long name is shown, to prove that showing it does not change
  // them.
  const int nHeadingWidth = dlg.m_gridSummary->verticalHeader()->width();
  const int nFirstColumn = dlg.m_gridSummary->columnWidth(0);
  // The item is made current without a click, which the summary follows as well.
  m_dlg->m_treeClasses->setCurrentItem(TreeItem(4));
  EXPECT_EQ(SummaryCells()[0], U("网络与编程-networking-and-programming"));
  EXPECT_EQ(dlg.m_gridSummary->verticalHeader()->width(), nHeadingWidth);
  EXPECT_EQ(dlg.m_gridSummary->columnWidth(0), nFirstColumn);
  ExpectSummaryWhole(dlg, "long names");
  SaveShot(dlg, "DlgCE-long-collapsed");

  ClickButton(CDlgCE::kIdOptions);
  ClickButton(CDlgCE::kIdChartRadio);
  QTest::qWait(1200);  // the chart's drawing animation
  const uikit::CLineGraph& chart = *dlg.m_chart;
  const QStringList labels = chart.SegmentLabels();
  ASSERT_EQ(labels.size(), int(names.size()) + 2);
  for (int j = 0; j < labels.size(); ++j) {
    QString whole = labels[j];
    // The chart wraps labels with '\n'; removing the breaks must give back the whole name.
    whole.remove(QLatin1Char('\n'));
    EXPECT_EQ(whole, j < int(names.size()) ? U(names[size_t(j)]) : j == int(names.size()) ? U("宏平均") : U("微平均"));
    // Segment label rectangles are numbered from 1, so label j has rectangle j+1.
    EXPECT_TRUE(chart.rect().contains(chart.SegmentLabelRect(j + 1))) << labels[j].toStdString();
  }
  SaveShot(dlg, "DlgCE-long-chart");
}
