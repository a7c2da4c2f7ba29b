#include "SplitPage.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>

#include "platform/Progress.h"
#include "splitcore/Corpus.h"
#include "splitcore/TargetCheck.h"
#include "uikit/DataExchange.h"
#include "uikit/GbkText.h"
#include "uikit/Prompt.h"
#include "uikit/WaitCursor.h"

namespace {

// Fills `line`, one of the lines that join the dataset to the two targets, in black.
void Blacken(QFrame* line) {
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, Qt::black);
  line->setPalette(palette);
}

// What a split could not do, or an empty text when it copied everything:
// "有6篇文档未能复制！", "有1个类别目录无法读取！" or both in one sentence.
QString Shortfall(const SplitOutcome& outcome) {
  QStringList parts;
  if (outcome.nFailed > 0) parts << QString::fromUtf8("%1篇文档未能复制").arg(outcome.nFailed);
  if (outcome.nUnlisted > 0) parts << QString::fromUtf8("%1个类别目录无法读取").arg(outcome.nUnlisted);
  if (parts.isEmpty()) return {};
  return QString::fromUtf8("有") + parts.join(QString::fromUtf8("，")) + QString::fromUtf8("！");
}

}  // namespace

CSplitPage::CSplitPage(QWidget* parent) : CTabPage(parent), m_pRandom(std::make_unique<CClockRandom>()) {
  AddControl<QLabel>(0, "数据集", 14, 14, 25, 8);
  m_editDataset = AddControl<QLineEdit>(kIdDataset, "", 45, 12, 127, 12);
  auto* browseDataset = AddControl<QPushButton>(kIdBrowseDataset, "……", 184, 12, 24, 14);
  m_labelStatus = AddControl<QLabel>(kIdStatus, "", 35, 33, 165, 8);
  for (QFrame* line : {AddControl<QFrame>(0, "", 21, 26, 1, 55), AddControl<QFrame>(0, "", 21, 53, 10, 1),
                       AddControl<QFrame>(0, "", 21, 80, 10, 1)})
    Blacken(line);
  // The two target buttons are 18 units wide (the dataset's is 24), enough
  // for both marks of "……" in the fonts found here.
  AddControl<QLabel>(0, "训练集", 35, 50, 25, 8);
  m_editTrain = AddControl<QLineEdit>(kIdTrain, "", 61, 48, 127, 12);
  auto* browseTrain = AddControl<QPushButton>(kIdBrowseTrain, "……", 190, 47, 18, 14);
  AddControl<QLabel>(0, "测试集", 35, 76, 25, 8);
  m_editTest = AddControl<QLineEdit>(kIdTest, "", 61, 75, 127, 12);
  auto* browseTest = AddControl<QPushButton>(kIdBrowseTest, "……", 190, 75, 18, 14);
  auto* run = AddControl<QPushButton>(kIdRun, "执行", 179, 95, 29, 14);
  m_progress = AddControl<QProgressBar>(kIdProgress, "", 7, 111, 201, 14);
  m_progress->setTextVisible(false);
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
  for (QLineEdit* edit : {m_editDataset, m_editTrain, m_editTest}) edit->setReadOnly(true);

  connect(browseDataset, &QPushButton::clicked, this, &CSplitPage::OnBnClickedDataset);
  connect(browseTrain, &QPushButton::clicked, this, &CSplitPage::OnBnClickedTrain);
  connect(browseTest, &QPushButton::clicked, this, &CSplitPage::OnBnClickedTest);
  connect(run, &QPushButton::clicked, this, [this] { OnBnClickedRun(); });
}

void CSplitPage::ResetState() {
  m_strDataset.clear();
  m_strStatus.clear();
  m_strTrain.clear();
  m_strTest.clear();
  m_nTotal = 0;
  m_classes.clear();
}

void CSplitPage::DoDataExchange(uikit::CDataExchange& dx) {
  uikit::DDX_Text(dx, m_editDataset, m_strDataset);
  uikit::DDX_Text(dx, m_editTrain, m_strTrain);
  uikit::DDX_Text(dx, m_editTest, m_strTest);
  uikit::DDX_Text(dx, m_labelStatus, m_strStatus);
}

// Each picker opens at the folder of its field. A cancelled choice keeps
// everything as it was; a new dataset also forgets the folders and the
// settings chosen for the one before.
void CSplitPage::OnBnClickedDataset() {
  const std::string folder = uikit::BrowseFolder(this, m_strDataset);
  if (folder.empty()) return;
  ResetState();
  m_strDataset = folder;
  const int nLeftOut = ScanDataset();
  UpdateData(false);
  if (nLeftOut > 0) Say(QString::fromUtf8("数据集中有%1个文件或目录的名字无法用GBK表示，不参与划分！").arg(nLeftOut));
}

int CSplitPage::ScanDataset() {
  DatasetScan scan = ::ScanDataset(m_strDataset);
  m_classes = std::move(scan.classes);
  m_nTotal = scan.nTotal;
  m_strStatus = uikit::ToGbk(Summary()).value_or(std::string());
  return scan.nUnrepresentable;
}

QString CSplitPage::Summary() const {
  return QString::fromUtf8("共%1类文档,总共%2篇").arg(m_classes.size()).arg(m_nTotal);
}

// Only the folder's own edit is refreshed, so a proportion or a number set
// since the last exchange stays as the user left it.
void CSplitPage::OnBnClickedTrain() {
  m_strTrain = uikit::BrowseFolder(this, m_strTrain);
  m_editTrain->setText(uikit::FromGbk(m_strTrain));
}

void CSplitPage::OnBnClickedTest() {
  m_strTest = uikit::BrowseFolder(this, m_strTest);
  m_editTest->setText(uikit::FromGbk(m_strTest));
}

bool CSplitPage::TargetsAccepted() {
  switch (CheckTargets(Folders())) {
    case TargetProblem::kNone: return true;
    case TargetProblem::kSameFolder: Say(QString::fromUtf8("训练集目录和测试集目录不能相同！")); break;
    case TargetProblem::kNotEmpty: Say(QString::fromUtf8("训练集目录和测试集目录初始为空！")); break;
    case TargetProblem::kInsideDataset: Say(QString::fromUtf8("训练集目录和测试集目录不能位于数据集目录中！")); break;
  }
  return false;
}

// The bar repaints itself whenever its position moves by a visible step;
// the progress tick lets the window system have its events at most every
// few tens of milliseconds, so the window stays painted and answering.
void CSplitPage::RunSplit(const std::function<SplitOutcome(const SplitProgress&)>& split) {
  SplitOutcome outcome;
  {
    uikit::CWaitCursor busy;
    outcome = split([this](int nDone) {
      m_progress->setValue(nDone);
      progress::Tick();
    });
  }
  // Only this split's outcome is shown: what it could not do, or the scan's
  // summary again when it copied everything.
  const QString shortfall = Shortfall(outcome);
  const QString text = shortfall.isEmpty() ? Summary() : shortfall;
  m_strStatus = uikit::ToGbk(text).value_or(std::string());
  m_labelStatus->setText(text);
}

void CSplitPage::Say(const QString& text) { uikit::ShowMessage(this, text, QString(), uikit::BoxIcon::None); }
