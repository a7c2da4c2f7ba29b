#include "ZarvicDlg.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStringList>
#include <cmath>

#include "AboutDlg.h"
#include "DlgCE.h"
#include "DlgCM.h"
#include "DlgCR.h"
#include "DlgCRE.h"
#include "DlgFS.h"
#include "DlgFT.h"
#include "DlgTP.h"
#include "DlgTT.h"
#include "ZarvicArt.h"
#include "engine/ResultFiles.h"
#include "platform/FileSystem.h"
#include "uikit/GbkText.h"
#include "uikit/Prompt.h"
#include "uikit/WaitCursor.h"

namespace {

// One step button: its member, control id, label, place and size in dialog
// units, picture, tooltip and handler.
struct StepButton {
  uikit::CPictureButton* CZarvicDlg::*pMember;
  int nId;
  const char* pLabel;
  int x, y, cx, cy;
  int nPicture;
  const char* pTip;
  void (CZarvicDlg::*pHandler)();
};

// In member order.
const StepButton kStepButtons[] = {
    {&CZarvicDlg::m_btnTrainingText, CZarvicDlg::kIdTrainingText, "训练文本", 19, 20, 59, 62, art::kTrainingText,
     "<b><ct=0x0000FF><al_c>训练文本</b><br><ct=0x00AA00><hr=100%></ct><br>指定训练文档所在的目录及格式",
     &CZarvicDlg::OnTrainingText},
    {&CZarvicDlg::m_btnOriginalText, CZarvicDlg::kIdOriginalText, "原始文本", 19, 181, 59, 62, art::kOriginalText,
     "<b><ct=0x0000FF><al_c>原始文本</b><br><ct=0x00AA00><hr=100%></ct><br>指定原始文档所在的目录及格式",
     &CZarvicDlg::OnOriginalText},
    {&CZarvicDlg::m_btnPreprocess, CZarvicDlg::kIdPreprocess, "预处理", 97, 20, 59, 33, art::kPreprocess,
     "<b><ct=0x0000FF><al_c>预处理</b><br><ct=0x00AA00><hr=100%></ct><br>对训练文档进行分词、去除<br>"
     "停用词等或者进行文档拷贝",
     &CZarvicDlg::OnPreprocess},
    {&CZarvicDlg::m_btnIntermediate, CZarvicDlg::kIdIntermediate, "中间处理", 97, 181, 59, 62, art::kIntermediate,
     "<b><ct=0x0000FF><al_c>中间处理</b><br><ct=0x00AA00><hr=100%></ct><br>用向量空间模型表示原始文档",
     &CZarvicDlg::OnIntermediateProcessing},
    {&CZarvicDlg::m_btnFeatureIndex, CZarvicDlg::kIdFeatureIndex, "特征表示", 171, 20, 59, 33, art::kFeatureIndex,
     "<b><ct=0x0000FF><al_c>特征索引</b><br><ct=0x00AA00><hr=100%></ct><br>遍历训练文档产生候选特征项",
     &CZarvicDlg::OnFeatureIndex},
    {&CZarvicDlg::m_btnFeatureSelection, CZarvicDlg::kIdFeatureSelection, "特征选择", 171, 64, 59, 36,
     art::kFeatureSelection,
     "<b><ct=0x0000FF><al_c>特征选择</b><br><ct=0x00AA00><hr=100%></ct><br>从候选特征项中选择具有代表性的特征项",
     &CZarvicDlg::OnFeatureSelection},
    {&CZarvicDlg::m_btnClassificationModel, CZarvicDlg::kIdClassificationModel, "分类模型", 171, 112, 59, 47,
     art::kClassificationModel,
     "<b><ct=0x0000FF><al_c>分类模型</b><br><ct=0x00AA00><hr=100%></ct><br>设定分类算法KNN或SVM的参数",
     &CZarvicDlg::OnClassificationModel},
    {&CZarvicDlg::m_btnTextRepresentation, CZarvicDlg::kIdTextRepresentation, "文本表示", 264, 20, 59, 62,
     art::kTextRepresentation,
     "<b><ct=0x0000FF><al_c>文本表示</b><br><ct=0x00AA00><hr=100%></ct><br>显示类别、特征项信息<br>"
     "随机显示一篇文本的向量表示",
     &CZarvicDlg::OnTextRepresentation},
    {&CZarvicDlg::m_btnTextClassification, CZarvicDlg::kIdTextClassification, "文本分类", 171, 181, 59, 62,
     art::kTextClassification,
     "<b><ct=0x0000FF><al_c>文本分类</b><br><ct=0x00AA00><hr=100%></ct><br>根据设定的分类算法对原始文档进行分类",
     &CZarvicDlg::OnTextClassification},
    {&CZarvicDlg::m_btnClassificationResult, CZarvicDlg::kIdClassificationResult, "分类结果", 264, 181, 59, 62,
     art::kClassificationResult,
     "<b><ct=0x0000FF><al_c>分类结果</b><br><ct=0x00AA00><hr=100%></ct><br>显示原始文档的分类结果",
     &CZarvicDlg::OnClassificationResult},
    {&CZarvicDlg::m_btnClassificationEvaluation, CZarvicDlg::kIdClassificationEvaluation, "分类评测", 263, 101, 59, 62,
     art::kEvaluation,
     "<b><ct=0x0000FF><al_c>分类评测</b><br><ct=0x00AA00><hr=100%></ct><br>对测试文档的分类结果进行评测",
     &CZarvicDlg::OnClassificationEvaluation},
};

// The order in which the buttons get their tooltips.
const int kTipOrder[] = {CZarvicDlg::kIdTrainingText,
                         CZarvicDlg::kIdPreprocess,
                         CZarvicDlg::kIdFeatureIndex,
                         CZarvicDlg::kIdFeatureSelection,
                         CZarvicDlg::kIdClassificationModel,
                         CZarvicDlg::kIdTextRepresentation,
                         CZarvicDlg::kIdOriginalText,
                         CZarvicDlg::kIdIntermediate,
                         CZarvicDlg::kIdTextClassification,
                         CZarvicDlg::kIdClassificationResult,
                         CZarvicDlg::kIdClassificationEvaluation};

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// 训练文本's refusal of a result folder that another run holds.
const char kResultFolderInUse[] = "训练结果目录正被另一个程序使用！";

const StepButton* FindStep(int nId) {
  for (const StepButton& step : kStepButtons)
    if (step.nId == nId) return &step;
  return nullptr;
}

}  // namespace

CZarvicDlg::CZarvicDlg(QWidget* parent) : CBackgroundDialog(parent), m_hIcon(art::Icon(art::kProgramIcon)) {
  setWindowTitle(QStringLiteral("Zarvic"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  QFont dialogFont = font();
  dialogFont.setFamilies({Text("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
  dialogFont.setPointSize(9);
  setFont(dialogFont);
  SetDialogSize(342, 260);

  auto* training = new QGroupBox(Text("训练过程"), this);
  Place(training, 7, 7, 243, 157);
  auto* classification = new QGroupBox(Text("分类过程"), this);
  Place(classification, 7, 170, 244, 83);

  for (const StepButton& step : kStepButtons) {
    auto* button = new uikit::CPictureButton(Text(step.pLabel), this);
    button->setObjectName(QStringLiteral("id%1").arg(step.nId));
    Place(button, step.x, step.y, step.cx, step.cy);
    connect(button, &QAbstractButton::clicked, this, step.pHandler);
    this->*step.pMember = button;
  }
  // The engine's messages (the rough-set reduct's size) come as information
  // boxes over the main window.
  m_classifier.SetMessageSink([this](const EngineMessage& message) {
    uikit::ShowMessage(this, uikit::FromGbk(message.strText), uikit::FromGbk(message.strCaption),
                       uikit::BoxIcon::Information);
  });
}

CZarvicDlg::~CZarvicDlg() = default;

bool CZarvicDlg::OnInitDialog() {
  CBackgroundDialog::OnInitDialog();
  setWindowIcon(m_hIcon);
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  InitButtonsAndTips();
  return true;
}

void CZarvicDlg::InitButtonsAndTips() {
  for (const StepButton& step : kStepButtons) (this->*step.pMember)->DrawTransparent(true);
  SetBitmap(art::Picture(art::kBackground), art::BackgroundTileSize());
  for (const StepButton& step : kStepButtons) (this->*step.pMember)->SetBitmaps(art::Icon(step.nPicture));

  m_tooltip.Create(this);
  const QIcon tipIcon = art::Icon(art::kToolTipIcon);
  for (int nId : kTipOrder) {
    const StepButton* step = FindStep(nId);
    m_tooltip.AddTool(this->*step->pMember, Text(step->pTip), tipIcon, QSize(32, 32));
  }
  m_tooltip.SetNotify(this);
  m_tooltip.SetFont(QApplication::font("QStatusBar"));
  m_tooltip.SetColorBk(0xDFFFFF, 0xACC0C0, 0x708080);
  m_tooltip.SetEffectBk(13, 10);
  m_tooltip.SetBehaviour(1);
}

std::string CZarvicDlg::GetResultFolder() const { return m_classifier.m_strResultFolder; }

std::vector<DocResult> CZarvicDlg::GetResultList() const { return m_classifier.m_lstResults; }

std::vector<ClassInfo> CZarvicDlg::GetClassList() const { return m_classifier.m_vecClasses; }

std::vector<std::string> CZarvicDlg::GetFSInfoLines() const {
  return result_files::FormatFSInfoLines(m_classifier.m_nFSMethod, m_classifier.m_nOldDimension,
                                         m_classifier.m_nNewDimension);
}

evaluation::RunFiles CZarvicDlg::GetRunFiles() const { return m_runFiles; }

void CZarvicDlg::Refuse(const char* text) { Warn(text, "步骤"); }

void CZarvicDlg::Warn(const char* text, const char* caption) {
  uikit::ShowMessage(this, Text(text), Text(caption), uikit::BoxIcon::Exclamation);
}

void CZarvicDlg::TellLeftOut() {
  const LeftOutDocuments& leftOut = m_classifier.m_leftOut;
  QStringList lines;
  if (leftOut.nUnrepresentable > 0)
    lines << Text("有%1个文件或文件夹的名称无法用GBK编码表示，未被处理。").arg(leftOut.nUnrepresentable);
  if (leftOut.nUnknownClass > 0)
    lines << Text("有%1篇测试文档的类别在训练文本中不存在，未被处理。").arg(leftOut.nUnknownClass);
  if (leftOut.nUnreadable > 0) lines << Text("有%1篇文档无法读取，未被处理。").arg(leftOut.nUnreadable);
  if (leftOut.nNotGbk > 0) lines << Text("有%1篇文档不是GBK编码的文本，未被处理。").arg(leftOut.nNotGbk);
  if (leftOut.nUnlisted > 0)
    lines << Text("有%1个类别目录无法读取，其中的文档未被处理。").arg(leftOut.nUnlisted);
  if (!lines.isEmpty())
    uikit::ShowMessage(this, lines.join(QLatin1Char('\n')), Text("预处理"), uikit::BoxIcon::Information);
}

void CZarvicDlg::OnTrainingText() {
  m_bTrainingTextSet = m_bPreprocessed = m_bFeatureIndexBuilt = m_bFeaturesSelected = m_bModelLoaded = false;
  m_bOriginalTextSet = m_bIntermediateDone = m_bMethodSet = m_bClassified = false;
  CDlgTT dlg;
  if (dlg.DoModal() != QDialog::Accepted) return;
  // A folder that another window or program is working in is refused: this
  // window then has no result folder and writes nothing there.
  if (dlg.m_bModelChosen) {
    if (!m_classifier.SetResultFolder(dlg.m_strModelFolder)) return Warn(kResultFolderInUse, "模型");
    bool bLoaded = false;
    {
      uikit::CWaitCursor busy;
      bLoaded = m_classifier.LoadModel();
    }
    if (!bLoaded) {
      Warn("读取分类模型失败！", "模型");
      return;
    }
    m_bModelLoaded = m_bPreprocessed = m_bFeatureIndexBuilt = m_bFeaturesSelected = true;
  } else {
    if (!m_classifier.SetResultFolder(dlg.m_strResultFolder)) return Warn(kResultFolderInUse, "训练");
    m_classifier.m_strTrainingFolder = dlg.m_strTrainingFolder;
    m_classifier.m_nTextFormat = m_nTrainingFormat = dlg.m_nFormat;
    m_classifier.m_nClassCount = uint32_t(dlg.m_nClassCount);
    m_classifier.m_nTrainingDocs = uint32_t(dlg.m_nDocCount);
  }
  m_classifier.m_nVectorMode = 0;
  m_bTrainingTextSet = true;
}

void CZarvicDlg::OnPreprocess() {
  if (m_bPreprocessed || m_bModelLoaded) return;
  if (!m_bTrainingTextSet) return Refuse("请先进行训练文本设置！");
  // The texts to classify may have been chosen since, in another format.
  m_classifier.m_nTextFormat = m_nTrainingFormat;
  int nResult = 0;
  {
    uikit::CWaitCursor busy;
    nResult = m_classifier.PreprocessTraining();
  }
  if (nResult == 0)
    Warn("训练文本预处理失败！", "预处理");
  else
    m_bPreprocessed = true;
  TellLeftOut();
}

void CZarvicDlg::OnFeatureIndex() {
  if (!m_bPreprocessed) return Refuse("请先进行预处理！");
  if (m_bFeatureIndexBuilt || m_bModelLoaded) return;
  {
    uikit::CWaitCursor busy;
    m_classifier.BuildFeatureIndex();
  }
  m_bFeatureIndexBuilt = true;
}

void CZarvicDlg::OnFeatureSelection() {
  if (!m_bFeatureIndexBuilt) return Refuse("请先进行特征索引！");
  if (m_bModelLoaded) return;
  CDlgFS dlg;
  dlg.m_nMethod = 0;
  dlg.m_nDimension = 50;
  if (dlg.DoModal() != QDialog::Accepted) return;
  m_classifier.m_nFSMethod = dlg.m_nMethod;
  m_classifier.m_nNewDimension = uint32_t(dlg.m_nDimension);
  bool bWritten = false;
  {
    uikit::CWaitCursor busy;
    bWritten = m_classifier.SelectFeatures() && m_classifier.WriteVectorFile();
  }
  // New features make the vectors of the documents to classify and any
  // classification made with the old ones stale: both must run again.
  m_bIntermediateDone = m_bClassified = false;
  // A method confirmed before keeps its "params.dat"; the feature-selection
  // settings written beside it follow the new selection.
  const std::string fsinfo = m_classifier.m_strResultFolder + "fsinfo.dat";
  if (bWritten && fs_gbk::PathExists(fsinfo)) bWritten = result_files::WriteLines(fsinfo, GetFSInfoLines());
  m_bFeaturesSelected = bWritten;
  if (!bWritten) Warn("特征选择失败！", "训练");
}

void CZarvicDlg::OnTextRepresentation() {
  if (!m_bFeaturesSelected) return Refuse("请先进行特征选择！");
  CDlgTP dlg(this);
  dlg.DoModal();
}

void CZarvicDlg::OnOriginalText() {
  m_bOriginalTextSet = m_bIntermediateDone = m_bMethodSet = m_bClassified = false;
  CDlgFT dlg;
  if (dlg.DoModal() != QDialog::Accepted) return;
  m_classifier.m_nTextFormat = m_nOriginalFormat = dlg.m_nFormat;
  m_classifier.m_nVectorMode = m_nOriginalMode = dlg.m_nMode;
  m_classifier.m_strOriginalFolder = dlg.m_strFolder;
  m_classifier.m_nOriginalDocs = uint32_t(dlg.m_nDocCount);
  m_bOriginalTextSet = true;
}

void CZarvicDlg::OnIntermediateProcessing() {
  if (!m_bOriginalTextSet) return Refuse("请先进行原始文本设置！");
  // The vector file goes into the result folder, as the method's files do:
  // without one it would land wherever the program was started.
  if (m_classifier.m_strResultFolder.empty()) return Refuse("请先进行训练文本设置！");
  // A feature selection or a preprocessing since the choice of the texts
  // has set the engine's format and vector mode for the training texts.
  m_classifier.m_nTextFormat = m_nOriginalFormat;
  m_classifier.m_nVectorMode = m_nOriginalMode;
  int nResult = 0;
  {
    uikit::CWaitCursor busy;
    nResult = m_classifier.PreprocessOriginal();
    if (nResult != 0 && !m_classifier.WriteVectorFile()) nResult = 0;
  }
  if (nResult == 0)
    Warn("原始文本预处理失败！", "预处理");
  else
    m_bIntermediateDone = true;
  TellLeftOut();
}

void CZarvicDlg::OnClassificationModel() {
  // The method's files go into the result folder, which 训练文本 (or a
  // loaded classifier) gives: without one they would land wherever the
  // program was started.
  if (m_classifier.m_strResultFolder.empty()) return Refuse("请先进行训练文本设置！");
  CDlgCM dlg(this);
  if (dlg.DoModal() == QDialog::Accepted) {
    m_bMethodSet = true;
  } else if (dlg.m_bFilesFailed) {
    // "params.dat" may hold the choice that was not confirmed, beside an
    // "fsinfo.dat" that does not follow it: a method confirmed before no
    // longer stands.
    m_bMethodSet = false;
  }
}

void CZarvicDlg::OnTextClassification() {
  if (!m_bMethodSet) return Refuse("请先进行分类方法设置！");
  // Classifying needs the document list and vector file of the current
  // texts to classify, made with the current features, and the training
  // vectors of those features: after a failed selection the features held
  // are not those of the result folder's files.
  if (!m_bIntermediateDone) return Refuse("请先进行中间处理！");
  if (!m_bFeaturesSelected) return Refuse("请先进行特征选择！");
  // The views and the evaluation open only on results that were made and
  // written: a failed run also withdraws the results of the one before it.
  m_bClassified = false;
  bool bClassified = false;
  {
    uikit::CWaitCursor busy;
    // The settings this run is made with: a later confirmation of the
    // method, or another window, may rewrite the files before the workbook
    // of this run's figures is saved.
    m_runFiles = evaluation::ReadRunFiles(m_classifier.m_strResultFolder);
    bClassified = m_classifier.Classify() && m_classifier.WriteResult();
  }
  if (!bClassified && m_classifier.KernelNotFinite())
    return Warn("文本分类失败：核函数参数不能给出有限的数值！", "分类");
  if (!bClassified && m_classifier.KernelTrainsNoModel())
    return Warn("文本分类失败：核函数参数不能训练出分类模型！", "分类");
  if (!bClassified) return Warn("文本分类失败！", "分类");
  m_bClassified = true;
}

void CZarvicDlg::OnClassificationResult() {
  if (!m_bClassified) return Refuse("请先进行文本分类！");
  if (m_classifier.m_nVectorMode == 1) {
    CDlgCR dlg(this);
    dlg.DoModal();
  } else {
    CDlgCRE dlg(this);
    dlg.DoModal();
  }
}

void CZarvicDlg::OnClassificationEvaluation() {
  if (!m_bClassified) return Refuse("请先进行文本分类！");
  if (m_classifier.m_nVectorMode != 1) return;
  CDlgCE dlg(this);
  dlg.DoModal();
}

void CZarvicDlg::OnSysCommand(int nID) {
  if ((nID & 0xFFF0) == kAboutCommand) {
    CAboutDlg about;
    about.DoModal();
  }
}

void CZarvicDlg::keyPressEvent(QKeyEvent* event) {
  // Neither Escape nor Enter closes the main window.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      CBackgroundDialog::keyPressEvent(event);
  }
}

// The window menu: minimise and close, then the about item after a separator.
void CZarvicDlg::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(Text("最小化(&N)"), this, &QWidget::showMinimized);
  menu.addAction(Text("关闭(&C)"), this, &CZarvicDlg::reject);
  menu.addSeparator();
  menu.addAction(Text("关于 Zarvic(&A)..."), this, [this] { OnSysCommand(kAboutCommand); });
  menu.exec(event->globalPos());
}

void CZarvicDlg::paintEvent(QPaintEvent* event) {
  CBackgroundDialog::paintEvent(event);
  QPainter painter(this);
  PaintPipelines(painter);
}

void CZarvicDlg::PaintPipelines(QPainter& painter) const {
  // Each arrow runs through points given in dialog units.
  struct Path {
    std::vector<QPointF> points;
  };
  const Path paths[] = {
      {{{78, 36.5}, {97, 36.5}}},                           // training text -> preprocessing
      {{{156, 36.5}, {171, 36.5}}},                         // preprocessing -> feature index
      {{{200.5, 53}, {200.5, 64}}},                         // feature index -> feature selection
      {{{200.5, 100}, {200.5, 112}}},                       // feature selection -> model
      {{{230, 82}, {246, 82}, {246, 51}, {264, 51}}},       // feature selection -> representation
      {{{200.5, 159}, {200.5, 181}}},                       // model -> text classification
      {{{78, 212}, {97, 212}}},                             // original text -> intermediate
      {{{156, 212}, {171, 212}}},                           // intermediate -> text classification
      {{{230, 212}, {264, 212}}},                           // text classification -> result
      {{{292.5, 181}, {292.5, 163}}},                       // result -> evaluation
  };
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour(70, 110, 170, 200);
  const qreal unitX = UnitsToPixelsX(1000) / 1000.0;
  const qreal unitY = UnitsToPixelsY(1000) / 1000.0;
  const qreal width = std::max(2.0, unitX * 1.4);
  for (const Path& path : paths) {
    QPolygonF line;
    for (QPointF p : path.points) line << QPointF(p.x() * unitX, p.y() * unitY);
    const QPointF tip = line.back();
    const QPointF before = line[line.size() - 2];
    const QPointF d = tip - before;
    const qreal length = std::hypot(d.x(), d.y());
    if (length < 1) continue;
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const qreal head = width * 3;
    QPolygonF shaft = line;
    shaft.back() = tip - u * head;
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(shaft);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF{tip, tip - u * head + n * head * 0.6, tip - u * head - n * head * 0.6});
  }
}
