/*
 * Lets the user pick the folder of documents to classify and keeps a live count of them. Browsing,
 * ticking the test box and switching format each reset the counts and rescan. ScanOriginalFolder
 * counts category sub-folders when m_nMode is 1 and files lying directly in the folder otherwise,
 * then builds the GBK count line that DoDataExchange puts in the info label. OK accepts only a
 * nonzero document count.
 */
#include "DlgFT.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "FolderCount.h"
#include "uikit/DataExchange.h"
#include "uikit/GbkText.h"
#include "uikit/Prompt.h"

CDlgFT::CDlgFT(QWidget* parent) : CStepDialog(parent) {
  setWindowTitle(QString::fromUtf8("原始文本"));
  SetDialogSize(232, 100);
  AddControl<QGroupBox>(0, "文本目录", 7, 3, 218, 70);
  m_checkTest = AddControl<QCheckBox>(kIdTest, "测试", 10, 18, 32, 10);
  m_radioRaw = AddControl<QRadioButton>(kIdRaw, "生文本格式", 53, 18, 56, 10);
  m_radioSegmented = AddControl<QRadioButton>(kIdSegmented, "预处理文本格式", 131, 18, 72, 10);
  m_editFolder = AddControl<QLineEdit>(kIdFolder, "", 9, 35, 168, 14);
  m_editFolder->setReadOnly(true);
  auto* browse = AddControl<QPushButton>(kIdBrowse, "……", 191, 34, 21, 14);
  m_labelInfo = AddControl<QLabel>(kIdInfo, "", 9, 57, 208, 8);
  AddOkCancel(63, 79, 38, 14, 129, 79, 38, 14);

  connect(browse, &QPushButton::clicked, this, &CDlgFT::OnBrowseFolder);
  connect(m_checkTest, &QCheckBox::clicked, this, &CDlgFT::OnTestCheck);
  connect(m_radioRaw, &QRadioButton::clicked, this, &CDlgFT::Recount);
  connect(m_radioSegmented, &QRadioButton::clicked, this, &CDlgFT::Recount);
}

void CDlgFT::DoDataExchange(uikit::CDataExchange& dx) {
  uikit::DDX_Radio(dx, {m_radioRaw, m_radioSegmented}, m_nFormat);
  uikit::DDX_Text(dx, m_editFolder, m_strFolder);
  uikit::DDX_Check(dx, m_checkTest, m_bTest);
  uikit::DDX_Text(dx, m_labelInfo, m_strInfo);
}

// Reads the controls into the members first, so the next scan uses the format, folder and test
// flag on screen. It then zeroes both counts, so a caller that returns before scanning leaves
// zeros, which OnOK refuses.
void CDlgFT::ResetCounts() {
  UpdateData(true);
  m_nClassCount = 0;
  m_nDocCount = 0;
}

void CDlgFT::OnBrowseFolder() {
  ResetCounts();
  m_strFolder = uikit::BrowseFolder(this, m_strFolder);
  if (m_strFolder.empty()) return;
  // The picker gives the path without a trailing '/', and the count patterns are appended straight
  // onto the folder, so the slash must be added here.
  m_strFolder += '/';
  ScanOriginalFolder();
  UpdateData(false);
}

void CDlgFT::ScanOriginalFolder() {
  const std::string pattern = DocumentPattern(m_nFormat);
  QString info;
  if (m_nMode == 1) {
    CountCategoryFolders(m_strFolder, pattern, m_nClassCount, m_nDocCount);
    info = QString::fromUtf8("共%1类测试文档,总共%2篇").arg(m_nClassCount).arg(m_nDocCount);
  } else {
    m_nDocCount = CountFilesInFolder(m_strFolder, pattern);
    info = QString::fromUtf8("共%1篇实例文档").arg(m_nDocCount);
  }
  // A count line that cannot be turned into GBK leaves the info empty.
  m_strInfo = uikit::ToGbk(info).value_or(std::string());
}

void CDlgFT::OnTestCheck() {
  m_bTest = m_checkTest->isChecked() ? 1 : 0;
  m_nMode = m_bTest ? 1 : 2;
  Recount();
}

// The count belongs to the layout and the format it was made with: changing
// either counts the chosen folder again, so the count shown and handed on is
// always that of the settings the dialog ends with.
void CDlgFT::Recount() {
  ResetCounts();
  if (m_strFolder.empty()) return;
  ScanOriginalFolder();
  UpdateData(false);
}

void CDlgFT::OnOK() {
  UpdateData(true);
  // m_nDocCount is zero for a folder never chosen, an empty folder, or one with no file of the
  // chosen format.
  if (m_nDocCount != 0) {
    CStepDialog::OnOK();
    return;
  }
  uikit::ShowMessage(this, QString::fromUtf8("不存在原始文档！"), QString::fromUtf8("分类"), uikit::BoxIcon::Exclamation);
}
