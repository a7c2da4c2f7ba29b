/*
 * Builds the evaluation dialog and fills it once, when it opens, from copies of the main dialog's
 * result folder, run files, result list and class list. The confusion matrix is built first. The
 * per-category and global counts and scores are then derived from it, and the chart and the
 * summary are built from those. Selecting a tree item picks which counts ShowSummary shows. The
 * "选项" button toggles the window between a height that ends at the separator and its full height.
 * Two radios swap the matrix grid and the chart, which share one rectangle.
 */
#include "DlgCE.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "ZarvicArt.h"
#include "ZarvicDlg.h"
#include "evaluation/EvaluationWorkbook.h"
#include "uikit/FlexGrid.h"
#include "uikit/GbkText.h"
#include "uikit/LineGraph.h"
#include "uikit/Prompt.h"
#include "uikit/WaitCursor.h"

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString Number(int32_t value) { return QString::number(value); }

// "%.2f%%" of a fraction in percent.
QString Percent(double fraction) { return QString::asprintf("%.2f%%", fraction * 100.0); }

// The chart lies where the matrix grid lies, beside the radios, and takes its room.
constexpr int kChartX = 55, kChartY = 134, kChartCx = 313, kChartCy = 124;

}  // namespace

CDlgCE::CDlgCE(CZarvicDlg* pParent) : CStepDialog(pParent), m_pParent(pParent) {
  setWindowTitle(Text("分类评测"));
  SetDialogSize(375, 265);
  m_treeClasses = AddControl<QTreeWidget>(kIdClasses, "", 7, 7, 77, 118);
  m_treeClasses->setHeaderHidden(true);
  // A name wider than the tree scrolls it sideways instead of being cut.
  m_treeClasses->header()->setStretchLastSection(false);
  m_treeClasses->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_treeClasses->setRootIsDecorated(true);
  m_treeClasses->setIconSize(QSize(16, 16));
  m_gridSummary = AddControl<uikit::CFlexGrid>(kIdSummaryGrid, "", 87, 7, 281, 33);
  m_editSummary = AddControl<QPlainTextEdit>(kIdSummary, "", 88, 43, 280, 66);
  m_editSummary->setReadOnly(true);
  auto* save = AddControl<QPushButton>(kIdSave, "保存", 165, 110, 42, 14);
  auto* options = AddControl<QPushButton>(kIdOptions, "选项", 256, 110, 42, 14);
  // Without this, a focused button would become the default and Enter would press "保存" or "选项".
  for (QPushButton* button : {save, options}) button->setAutoDefault(false);
  auto* separator = AddControl<QFrame>(kIdSeparator, "", 7, 129, 361, 1);
  separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  auto* matrixRadio = AddControl<QRadioButton>(kIdMatrixRadio, "混淆矩阵", 7, 143, 48, 10);
  auto* chartRadio = AddControl<QRadioButton>(kIdChartRadio, "图形显示", 7, 161, 48, 10);
  // The group makes the two radios exclusive, so exactly one of the two views is chosen.
  auto* radios = new QButtonGroup(this);
  radios->addButton(matrixRadio);
  radios->addButton(chartRadio);
  // Uses the same rectangle as the kChart constants, so the chart covers exactly the grid it
  // replaces; change both together.
  m_gridMatrix = AddControl<uikit::CFlexGrid>(kIdMatrixGrid, "", 55, 134, 313, 124);
  m_chart = new uikit::CLineGraph(this);
  Place(m_chart, kChartX, kChartY, kChartCx, kChartCy);
  // The chart starts hidden because the matrix radio is the one checked first.
  m_chart->hide();

  connect(m_treeClasses, &QTreeWidget::currentItemChanged, this, &CDlgCE::OnTreeSelChanged);
  connect(options, &QPushButton::clicked, this, &CDlgCE::OnOptions);
  connect(save, &QPushButton::clicked, this, &CDlgCE::OnSave);
  connect(matrixRadio, &QRadioButton::clicked, this, &CDlgCE::OnShowMatrix);
  connect(chartRadio, &QRadioButton::clicked, this, &CDlgCE::OnShowChart);
}

CDlgCE::~CDlgCE() = default;

bool CDlgCE::OnInitDialog() {
  CStepDialog::OnInitDialog();
  // The full height must be read here, before UpdateWindowHeight shrinks the window: m_bExpanded
  // starts false, so the first call collapses it.
  m_nFullHeight = height();
  // The collapsed height is the separator's top edge, so collapsing cuts off the separator and
  // everything below it.
  m_nCollapsedHeight = findChild<QFrame*>(QStringLiteral("id%1").arg(kIdSeparator))->y();
  UpdateWindowHeight();
  // InitControls reads these copies, so they must be taken before it runs; later changes in the
  // main dialog do not reach this view.
  m_strResultFolder = m_pParent->GetResultFolder();
  m_runFiles = m_pParent->GetRunFiles();
  m_lstResults = m_pParent->GetResultList();
  m_vecClasses = m_pParent->GetClassList();
  InitControls();
  return true;
}

void CDlgCE::InitControls() {
  auto* root = new QTreeWidgetItem(m_treeClasses, {Text("测试文档")});
  root->setIcon(0, art::Icon(art::kDocumentsIcon));
  const QIcon category = art::Icon(art::kCategoryIcon);
  for (const ClassInfo& info : m_vecClasses) {
    auto* item = new QTreeWidgetItem(root, {uikit::FromGbk(info.strName)});
    item->setIcon(0, category);
  }
  m_treeClasses->expandItem(root);

  // Row 0 and column 0 are headers; ShowSummary writes the category name into cell (0,0) and the
  // four counts into the cells from (1,1) to (2,2).
  m_gridSummary->SetCols(3);
  m_gridSummary->SetRows(3);
  const int widths[] = {2200, 1900, 2100};
  for (int col = 0; col < 3; ++col) m_gridSummary->SetColWidth(col, widths[col]);
  m_gridSummary->SetTextMatrix(0, 1, Text("真正属于该类的文档数"));
  m_gridSummary->SetTextMatrix(0, 2, Text("真正不属于该类的文档数"));
  m_gridSummary->SetTextMatrix(1, 0, Text("判断为属于该类的文档数"));
  m_gridSummary->SetTextMatrix(2, 0, Text("判断为不属于该类的文档数"));

  // "id1068" is kIdMatrixRadio; checking it matches the grid being shown and the chart hidden.
  findChild<QRadioButton*>(QStringLiteral("id1068"))->setChecked(true);

  // The order matters: the statistics need the matrix and the document total, the chart needs the
  // scores, and ShowSummary(-1) needs both counts and scores.
  BuildConfusionMatrix();
  ComputeStatistics();
  BuildChart();
  ShowSummary(-1);
}

void CDlgCE::BuildConfusionMatrix() {
  const size_t n = m_vecClasses.size();
  m_ppMatrix = evaluation::BuildConfusionMatrix(m_lstResults, n);
  m_nTotalDocs = evaluation::CountedDocuments(m_ppMatrix);
  // One extra row and column hold the category names, so matrix cell [r][c] goes to grid cell
  // (r+1, c+1).
  m_gridMatrix->SetCols(int(n) + 1);
  m_gridMatrix->SetRows(int(n) + 1);
  for (size_t c = 0; c < n; ++c) {
    const QString name = uikit::FromGbk(m_vecClasses[c].strName);
    m_gridMatrix->SetTextMatrix(0, int(c) + 1, name);
    m_gridMatrix->SetTextMatrix(int(c) + 1, 0, name);
  }
  for (size_t r = 0; r < n; ++r)
    for (size_t c = 0; c < n; ++c) m_gridMatrix->SetTextMatrix(int(r) + 1, int(c) + 1, Number(m_ppMatrix[r][c]));
}

void CDlgCE::ComputeStatistics() {
  // The counts and scores are moved out of the result, so this runs once, after
  // BuildConfusionMatrix.
  evaluation::Statistics stats = evaluation::ComputeStatistics(m_ppMatrix, m_vecClasses, m_nTotalDocs);
  m_vecCounts = std::move(stats.vecCounts);
  m_vecScores = std::move(stats.vecScores);
}

void CDlgCE::BuildChart() {
  m_chart->SetTitle(Text("查全率/查准率"));
  m_chart->SetSubtitle(Text("单位：%"));
  m_chart->SetBackgroundGradient(QColor(0, 125, 0), QColor(196, 196, 0));
  m_chart->SetSubtitleColor(QColor(196, 196, 196));
  m_chart->SetLabelColor(QColor(255, 255, 255));
  for (const ClassScore& score : m_vecScores) m_chart->AddSegment(uikit::FromGbk(score.strName));
  m_chart->AddSeries(Text("查全率"), QColor(255, 0, 0));
  m_chart->AddSeries(Text("查准率"), QColor(255, 255, 0));
  for (size_t j = 0; j < m_vecScores.size(); ++j) {
    // Segments and series are numbered from 1. Segment j+1 carries score j, series 1 is recall and
    // series 2 is precision, in the order they were added.
    m_chart->SetData(int(j) + 1, 1, evaluation::WholePercent(m_vecScores[j].dRecall));
    m_chart->SetData(int(j) + 1, 2, evaluation::WholePercent(m_vecScores[j].dPrecision));
  }
  // The chart is animated while hidden, so it is ready when the chart radio shows it.
  m_chart->Animate();
  m_chart->hide();
}

void CDlgCE::ShowSummary(int nClass) {
  // -1 and any index past the list, such as one reached from the root item, both select the global
  // view. For example, with 3 categories, both -1 and 3 show "全局".
  const bool bAll = nClass < 0 || size_t(nClass) >= m_vecClasses.size();
  // The global counts are the last entry of m_vecCounts. The per-category counts sit at the
  // category indices.
  const ContingencyCounts& counts = bAll ? m_vecCounts.back() : m_vecCounts[size_t(nClass)];
  m_gridSummary->SetTextMatrix(0, 0, bAll ? Text("全局") : uikit::FromGbk(m_vecClasses[size_t(nClass)].strName));
  m_gridSummary->SetTextMatrix(1, 1, Number(counts.nTruePositive));
  m_gridSummary->SetTextMatrix(1, 2, Number(counts.nFalsePositive));
  m_gridSummary->SetTextMatrix(2, 1, Number(counts.nFalseNegative));
  m_gridSummary->SetTextMatrix(2, 2, Number(counts.nTrueNegative));

  QString text;
  if (bAll) {
    const size_t n = m_vecClasses.size();
    // Scores n and n+1 follow the n per-category scores: n is read as the macro average and n+1 as
    // the micro average.
    text = Text("总测试文档数：") + Number(m_nTotalDocs) + Text("\n\n微平均查全率：") + Percent(m_vecScores[n + 1].dRecall) +
           Text("\n微平均查准率：") + Percent(m_vecScores[n + 1].dPrecision) + Text("\n\n宏平均查全率：") +
           Percent(m_vecScores[n].dRecall) + Text("\n宏平均查准率：") + Percent(m_vecScores[n].dPrecision);
  } else {
    const ClassScore& score = m_vecScores[size_t(nClass)];
    // TP + FN counts the documents that truly belong to the category, whatever they were assigned.
    text = Text("当前类别：") + uikit::FromGbk(score.strName) + Text("\n\n测试文档数：") +
           Number(counts.nTruePositive + counts.nFalseNegative) + Text("\n\n查全率：") + Percent(score.dRecall) +
           Text("\n查准率：") + Percent(score.dPrecision);
  }
  m_editSummary->setPlainText(text);
}

void CDlgCE::OnTreeSelChanged() {
  const QTreeWidgetItem* caret = m_treeClasses->currentItem();
  const QString name = caret ? caret->text(0) : QString();
  for (size_t i = 0; i < m_vecClasses.size(); ++i) {
    // Matching is by displayed name, and the first match wins, so two categories with the same
    // name both show the first one's summary.
    if (uikit::FromGbk(m_vecClasses[i].strName) == name) return ShowSummary(int(i));
  }
  // The root item, a null caret or an unmatched name shows the global summary.
  ShowSummary(-1);
}

void CDlgCE::OnOptions() {
  m_bExpanded = !m_bExpanded;
  UpdateWindowHeight();
}

void CDlgCE::UpdateWindowHeight() {
  // A fixed height keeps the user from resizing the window to a height between the two states.
  setFixedHeight(m_bExpanded ? m_nFullHeight : m_nCollapsedHeight);
  update();
}

void CDlgCE::OnShowMatrix() {
  m_chart->hide();
  m_gridMatrix->show();
}

void CDlgCE::OnShowChart() {
  m_gridMatrix->hide();
  m_chart->show();
}

void CDlgCE::OnSave() {
  bool bSaved = false;
  {
    // The wait cursor lives only for the save, so it is gone before any message box appears.
    uikit::CWaitCursor busy;
    bSaved = evaluation::SaveWorkbook(m_strResultFolder, m_runFiles, m_vecClasses, m_ppMatrix, m_vecScores);
  }
  if (!bSaved)
    uikit::ShowMessage(this, Text("分类评价保存失败！"), Text("分类"), uikit::BoxIcon::Exclamation);
}
