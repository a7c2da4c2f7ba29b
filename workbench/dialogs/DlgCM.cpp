#include "DlgCM.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include "engine/ResultFiles.h"
#include "uikit/DataExchange.h"
#include "uikit/Prompt.h"

namespace {

// Joins `radios` into one exclusive group of their own, apart from the
// dialog's other radios.
void GroupRadios(QWidget* owner, const std::vector<QRadioButton*>& radios) {
  auto* group = new QButtonGroup(owner);
  for (QRadioButton* radio : radios) group->addButton(radio);
}

}  // namespace

CDlgCM::CDlgCM(CStepDialogHost* pParent) : CStepDialog(dynamic_cast<QWidget*>(pParent)), m_pParent(pParent) {
  setWindowTitle(QString::fromUtf8("分类方法"));
  SetDialogSize(259, 166);
  AddControl<QGroupBox>(0, "", 7, 3, 245, 56);
  AddControl<QGroupBox>(0, "", 7, 63, 245, 74);
  auto* radioKnn = AddControl<QRadioButton>(kIdKnn, "KNN", 8, 8, 29, 10);
  AddControl<QLabel>(0, "近邻数：", 21, 20, 33, 8);
  m_sliderNeighbours = AddControl<QSlider>(kIdNeighbours, "", 58, 19, 146, 11);
  m_sliderNeighbours->setOrientation(Qt::Horizontal);
  m_sliderNeighbours->setTickPosition(QSlider::NoTicks);
  m_sliderNeighbours->setRange(1, 100);
  m_labelNeighbours = AddControl<QLabel>(kIdNeighboursLabel, "静态", 213, 20, 17, 8);
  AddControl<QLabel>(0, "相似度计算方法：", 20, 34, 65, 8);
  m_radioSimilarity = {AddControl<QRadioButton>(kIdCosine, "余弦相似度", 21, 46, 56, 10),
                       AddControl<QRadioButton>(kIdManhattan, "曼哈顿距离", 85, 46, 56, 10),
                       AddControl<QRadioButton>(kIdEuclidean, "欧氏距离", 149, 46, 48, 10)};
  auto* radioSvm = AddControl<QRadioButton>(kIdSvm, "SVM", 8, 67, 29, 10);
  m_radioClassifier = {radioKnn, radioSvm};
  m_checkBiased = AddControl<QCheckBox>(kIdBiased, "偏倚超平面", 17, 81, 56, 10);
  AddControl<QLabel>(0, "核函数：", 105, 82, 33, 8);
  // The list reaches to the frame's edge (101 units would cut the longest
  // item's last character), and its drop-down shows every item whole.
  m_comboKernel = AddControl<QComboBox>(kIdKernel, "", 143, 79, 107, 12);
  m_comboKernel->addItems({QString::fromUtf8("0:线性核"), QString::fromUtf8("1:多项式核(s(x*y)+c)^d"),
                           QString::fromUtf8("2:径向基核exp(-g||x-t||^2)"), QString::fromUtf8("3:S形核tanh(s(x*y)+c)")});
  m_comboKernel->view()->setMinimumWidth(m_comboKernel->view()->sizeHintForColumn(0) + 8);
  AddControl<QLabel>(0, "d：", 131, 99, 13, 8);
  m_editDegree = AddControl<QLineEdit>(kIdDegree, "", 146, 96, 30, 12);
  AddControl<QLabel>(0, "g：", 190, 98, 12, 8);
  m_editGamma = AddControl<QLineEdit>(kIdGamma, "", 203, 96, 30, 12);
  AddControl<QLabel>(0, "容忍偏差：", 17, 105, 41, 8);
  m_editEpsilon = AddControl<QLineEdit>(kIdEpsilon, "", 63, 102, 30, 12);
  AddControl<QLabel>(0, "s：", 131, 116, 11, 8);
  m_editCoefS = AddControl<QLineEdit>(kIdCoefS, "", 146, 113, 30, 12);
  AddControl<QLabel>(0, "c：", 190, 116, 12, 8);
  m_editCoefC = AddControl<QLineEdit>(kIdCoefC, "", 203, 113, 30, 12);
  AddOkCancel(54, 145, 35, 14, 171, 145, 35, 14);
  GroupRadios(this, m_radioSimilarity);
  GroupRadios(this, m_radioClassifier);
  for (QLineEdit* edit : {m_editDegree, m_editGamma, m_editCoefS, m_editCoefC}) edit->setEnabled(false);

  connect(m_sliderNeighbours, &QSlider::valueChanged, this, &CDlgCM::OnNeighboursChange);
  connect(m_comboKernel, &QComboBox::currentIndexChanged, this, &CDlgCM::OnKernelChange);
  connect(m_checkBiased, &QCheckBox::clicked, this, [this](bool bChecked) { m_bBiased = bChecked ? 1 : 0; });
}

void CDlgCM::DoDataExchange(uikit::CDataExchange& dx) {
  uikit::DDX_Radio(dx, m_radioSimilarity, m_nSimilarity);
  uikit::DDX_Slider(dx, m_sliderNeighbours, m_nNeighbours);
  uikit::DDV_MinMaxInt(dx, m_nNeighbours, 1, 100);
  uikit::DDX_Radio(dx, m_radioClassifier, m_nClassifier);
  uikit::DDX_Check(dx, m_checkBiased, m_bBiased);
  uikit::DDX_Text(dx, m_editEpsilon, m_fEpsilon);
  uikit::DDX_CBIndex(dx, m_comboKernel, m_nKernel);
  uikit::DDX_Text(dx, m_editDegree, m_nPolyDegree);
  uikit::DDX_Text(dx, m_editGamma, m_fGamma);
  uikit::DDX_Text(dx, m_editCoefS, m_fCoefS);
  uikit::DDX_Text(dx, m_editCoefC, m_fCoefC);
}

bool CDlgCM::OnInitDialog() {
  CStepDialog::OnInitDialog();
  if (m_pParent) m_strResultFolder = m_pParent->GetResultFolder();
  OnNeighboursChange(m_sliderNeighbours->value());
  return true;
}

// The count beside the trackbar follows its thumb. Only the trackbar is read:
// the other controls are validated when the dialog is confirmed, not each time
// the trackbar moves or is drawn.
void CDlgCM::OnNeighboursChange(int nValue) {
  m_nNeighbours = nValue;
  m_labelNeighbours->setText(QString::number(nValue));
}

// Enables the parameter edits the chosen kernel uses; the tolerance stays
// enabled for every kernel. Only the combo box is read, so a parameter being
// typed does not stop the edits from following the kernel.
void CDlgCM::OnKernelChange() {
  m_nKernel = m_comboKernel->currentIndex();
  struct Uses {
    bool bDegree, bGamma, bScale, bOffset;
  };
  static const Uses kUses[] = {
      {false, false, false, false}, {true, false, true, true}, {false, true, false, false}, {false, false, true, true}};
  if (m_nKernel < 0 || m_nKernel > 3) return;
  const Uses& uses = kUses[m_nKernel];
  m_editDegree->setEnabled(uses.bDegree);
  m_editGamma->setEnabled(uses.bGamma);
  m_editCoefS->setEnabled(uses.bScale);
  m_editCoefC->setEnabled(uses.bOffset);
}

bool CDlgCM::WriteParams() const {
  const std::string path = m_strResultFolder + "params.dat";
  if (m_nClassifier == 0) return result_files::WriteKnnParams(path, m_nNeighbours, m_nSimilarity);
  result_files::ClassifierParams params;
  params.nBiasedHyperplane = m_bBiased;
  params.nKernelType = m_nKernel;
  params.dEpsilon = double(m_fEpsilon);
  params.nPolyDegree = m_nPolyDegree;
  params.dRbfGamma = double(m_fGamma);
  params.dKernelScale = double(m_fCoefS);
  params.dKernelOffset = double(m_fCoefC);
  return result_files::WriteSvmParams(path, params);
}

void CDlgCM::OnOK() {
  // A value that does not parse would otherwise be reported while the files
  // are written with the old values, and stay written if the user cancels.
  if (!UpdateData(true)) return;
  const std::vector<std::string> lines = m_pParent ? m_pParent->GetFSInfoLines() : std::vector<std::string>();
  if (!WriteParams() || !result_files::WriteLines(m_strResultFolder + "fsinfo.dat", lines)) {
    // The method is not confirmed; the dialog keeps the choice for another
    // try once the result folder can take the files, or for Cancel.
    m_bFilesFailed = true;
    uikit::ShowMessage(this, QString::fromUtf8("分类方法设置失败！"), QString::fromUtf8("模型"),
                       uikit::BoxIcon::Exclamation);
    return;
  }
  CStepDialog::OnOK();
}
