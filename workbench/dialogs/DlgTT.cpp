/*
 * Collects the training setup: either a corpus folder with its document format and a result
 * folder, or the folder of an existing classifier to load. The read-classifier box switches which
 * browse buttons are live. Choosing a corpus folder proposes the sibling "model" folder as result
 * folder and counts categories and documents, and a format change counts again. OK checks the
 * branch chosen, creates the result folder when one is set, and accepts.
 */
#include "DlgTT.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "FolderCount.h"
#include "platform/FileSystem.h"
#include "uikit/DataExchange.h"
#include "uikit/GbkText.h"
#include "uikit/Prompt.h"

namespace {

// The folder named "model" beside `folder` (a path without a trailing '/'):
// the text before its last '/' followed by "/model/". A GBK trail byte is
// never '/', so a plain search from the end is safe.
std::string ProposedResultFolder(const std::string& folder) {
  // For "D:/corpus/train" the last '/' is at index 9, giving "D:/corpus" + "/model/" =
  // "D:/corpus/model/". A path with no '/' gives just "/model/".
  const size_t slash = folder.rfind('/');
  const std::string parent = slash == std::string::npos ? std::string() : folder.substr(0, slash);
  return parent + "/model/";
}

}  // namespace

CDlgTT::CDlgTT(QWidget* parent) : CStepDialog(parent) {
  setWindowTitle(QString::fromUtf8("训练文本"));
  SetDialogSize(265, 156);
  AddControl<QGroupBox>(0, "", 7, 3, 209, 101);
  AddControl<QGroupBox>(0, "", 7, 106, 209, 43);
  m_radioRaw = AddControl<QRadioButton>(kIdRaw, "生文本格式", 10, 11, 56, 10);
  m_radioSegmented = AddControl<QRadioButton>(kIdSegmented, "预处理文本格式", 109, 11, 72, 10);
  AddControl<QLabel>(0, "训练文本目录", 10, 23, 49, 8);
  m_editTraining = AddControl<QLineEdit>(kIdTrainingFolder, "", 10, 35, 168, 14);
  m_btnTraining = AddControl<QPushButton>(kIdBrowseTraining, "……", 185, 34, 21, 14);
  m_labelInfo = AddControl<QLabel>(kIdInfo, "", 10, 56, 198, 8);
  AddControl<QLabel>(0, "训练结果目录", 10, 71, 49, 8);
  m_editResult = AddControl<QLineEdit>(kIdResultFolder, "", 10, 83, 169, 14);
  m_btnResult = AddControl<QPushButton>(kIdBrowseResult, "……", 185, 83, 21, 14);
  m_checkReadClassifier = AddControl<QCheckBox>(kIdReadClassifier, "读取已有分类器", 10, 114, 72, 10);
  m_editModel = AddControl<QLineEdit>(kIdModelFolder, "", 10, 129, 168, 14);
  m_btnModel = AddControl<QPushButton>(kIdBrowseModel, "……", 185, 129, 21, 14);
  // Starts disabled because the read-classifier box starts unchecked; after that, OnReadClassifier
  // keeps the three browse buttons in step with the box.
  m_btnModel->setEnabled(false);
  AddOkCancel(222, 36, 36, 14, 222, 102, 36, 14);
  for (QLineEdit* edit : {m_editTraining, m_editResult, m_editModel}) edit->setReadOnly(true);

  connect(m_btnTraining, &QPushButton::clicked, this, &CDlgTT::OnBrowseTrainingFolder);
  connect(m_btnResult, &QPushButton::clicked, this, &CDlgTT::OnBrowseResultFolder);
  connect(m_btnModel, &QPushButton::clicked, this, &CDlgTT::OnBrowseModelFolder);
  connect(m_checkReadClassifier, &QCheckBox::clicked, this, &CDlgTT::OnReadClassifier);
  connect(m_radioRaw, &QRadioButton::clicked, this, &CDlgTT::OnFormatChange);
  connect(m_radioSegmented, &QRadioButton::clicked, this, &CDlgTT::OnFormatChange);
}

void CDlgTT::DoDataExchange(uikit::CDataExchange& dx) {
  uikit::DDX_Text(dx, m_editTraining, m_strTrainingFolder);
  uikit::DDX_Text(dx, m_editResult, m_strResultFolder);
  uikit::DDX_Radio(dx, {m_radioRaw, m_radioSegmented}, m_nFormat);
  uikit::DDX_Check(dx, m_checkReadClassifier, m_bReadClassifier);
  uikit::DDX_Text(dx, m_editModel, m_strModelFolder);
  uikit::DDX_Text(dx, m_labelInfo, m_strInfo);
}

void CDlgTT::ResetCounts() {
  UpdateData(true);
  m_nClassCount = 0;
  m_nDocCount = 0;
}

void CDlgTT::OnBrowseTrainingFolder() {
  ResetCounts();
  m_strTrainingFolder = uikit::BrowseFolder(this, m_strTrainingFolder);
  if (m_strTrainingFolder.empty()) return;
  // Computed before the trailing '/' is appended, since with it the last '/' would be the final
  // character and the proposal would land inside the training folder. This replaces any result
  // folder chosen earlier.
  m_strResultFolder = ProposedResultFolder(m_strTrainingFolder);
  m_strTrainingFolder += '/';
  ScanTrainingFolder();
  UpdateData(false);
}

void CDlgTT::ScanTrainingFolder() {
  // CountCategoryFolders adds onto the two counters, so ResetCounts must have run first, as it
  // does in both callers.
  CountCategoryFolders(m_strTrainingFolder, DocumentPattern(m_nFormat), m_nClassCount, m_nDocCount);
  const QString info = QString::fromUtf8("共%1类训练文档,总共%2篇").arg(m_nClassCount).arg(m_nDocCount);
  // A count line that cannot be turned into GBK leaves the info empty.
  m_strInfo = uikit::ToGbk(info).value_or(std::string());
}

// The counts belong to the format they were made with: a new format counts
// the chosen folder again, so the engine never takes the document total of
// the other format as its number of training documents.
void CDlgTT::OnFormatChange() {
  ResetCounts();
  if (m_strTrainingFolder.empty()) return;
  ScanTrainingFolder();
  UpdateData(false);
}

void CDlgTT::OnBrowseResultFolder() {
  // Reads the controls but leaves the counts alone, since the result folder plays no part in them.
  UpdateData(true);
  m_strResultFolder = uikit::BrowseFolder(this, m_strResultFolder);
  if (m_strResultFolder.empty()) return;
  m_strResultFolder += '/';
  UpdateData(false);
}

void CDlgTT::OnBrowseModelFolder() {
  ResetCounts();
  m_strModelFolder = uikit::BrowseFolder(this, m_strModelFolder);
  if (m_strModelFolder.empty()) return;
  m_strModelFolder += '/';
  // OnOK checks this flag, not the text of the model edit.
  m_bModelChosen = true;
  UpdateData(false);
}

void CDlgTT::OnReadClassifier() {
  m_bReadClassifier = m_checkReadClassifier->isChecked() ? 1 : 0;
  // Ticking the box clears the training and result edits and the counts, so an OK cannot go on
  // with a corpus chosen earlier. Unticking clears the model edit and its flag. Only the edits are
  // cleared here; the UpdateData(true) at the start of OnOK carries the empty texts into the
  // string members.
  if (m_bReadClassifier) {
    m_editTraining->clear();
    m_editResult->clear();
    m_nClassCount = 0;
    m_nDocCount = 0;
  } else {
    m_editModel->clear();
    m_bModelChosen = false;
  }
  m_btnTraining->setEnabled(!m_bReadClassifier);
  m_btnResult->setEnabled(!m_bReadClassifier);
  m_btnModel->setEnabled(m_bReadClassifier);
}

void CDlgTT::OnOK() {
  UpdateData(true);
  const QString caption = QString::fromUtf8("训练");
  // With a classifier to read, only the model flag matters and the counts are ignored; without
  // one, only the document count matters.
  if (m_bReadClassifier && !m_bModelChosen) {
    uikit::ShowMessage(this, QString::fromUtf8("未指定原始分类模型！"), caption, uikit::BoxIcon::Exclamation);
    return;
  }
  if (!m_bReadClassifier && m_nDocCount == 0) {
    uikit::ShowMessage(this, QString::fromUtf8("不存在训练文档！"), caption, uikit::BoxIcon::Exclamation);
    return;
  }
  // In read-classifier mode the result edit was cleared and read back above, so the member is
  // empty and no folder is created.
  if (!m_strResultFolder.empty()) fs_gbk::CreateFolder(m_strResultFolder);
  CStepDialog::OnOK();
}
