/*
 * Drives the dialog that chooses the texts to classify, building corpora in m_dir and queuing
 * folder-picker answers in m_script. With the test box clear it is in instance mode (m_nMode 2)
 * and counts the picked folder's own files of the selected format. With the box checked it is in
 * test mode (m_nMode 1) and counts each sub-folder as a category, along with the files directly
 * inside them. Switching format or mode recounts the current folder, and a cancelled or non-GBK
 * pick empties it.
 */
#include "DlgFT.h"

#include <QLabel>
#include <QPushButton>

#include "DialogTest.h"

namespace {

class DlgFTTest : public DialogTest {
 protected:
  // "实例": 3 raw and 2 segmented documents and a sub-folder with one more.
  void MakeInstances() {
    // Only the three top-level .txt files count as raw and the two .seg files as segmented;
    // 子/六.txt is nested and never counted.
    for (const char* name : {"一.txt", "二.txt", "三.txt", "四.seg", "五.seg", "子/六.txt"}) m_dir.WriteFile(std::string("实例/") + name, "x");
  }
  // "测试": the sub-folders A (4 documents) and B (none) and one loose document.
  void MakeTestCorpus() {
    // In test mode B counts as a category though empty, giving 2 categories and 4 documents; in
    // instance mode only loose.txt counts.
    for (const char* name : {"A/1.txt", "A/2.txt", "A/3.txt", "A/4.txt", "loose.txt"}) m_dir.WriteFile(std::string("测试/") + name, "x");
    m_dir.MakeFolder("测试/B");
  }
  void Browse(CDlgFT& dlg, const std::string& relative) {
    // The answer is queued first, since the browse click opens the picker that takes it.
    m_script.AnswerFolder(Picked(Path(relative)));
    ClickId(dlg, CDlgFT::kIdBrowse);
  }
  QString Info(CDlgFT& dlg) { return Child<QLabel>(dlg, CDlgFT::kIdInfo)->text(); }
};

}  // namespace

TEST_F(DlgFTTest, OpensEmptyInInstanceModeWithRawText) {
  CDlgFT dlg;
  Open(dlg);
  EXPECT_EQ(dlg.windowTitle(), U("原始文本"));
  EXPECT_FALSE(Child<QCheckBox>(dlg, CDlgFT::kIdTest)->isChecked());
  EXPECT_TRUE(Child<QRadioButton>(dlg, CDlgFT::kIdRaw)->isChecked());
  EXPECT_TRUE(Child<QLineEdit>(dlg, CDlgFT::kIdFolder)->isReadOnly());
  EXPECT_TRUE(Child<QLineEdit>(dlg, CDlgFT::kIdFolder)->text().isEmpty());
  EXPECT_EQ(dlg.m_nMode, 2);
  EXPECT_EQ(dlg.m_bTest, 0);
}

TEST_F(DlgFTTest, InstanceFolderCountsItsOwnDocumentsOfTheFormat) {
  MakeInstances();
  CDlgFT dlg;
  Open(dlg);
  Browse(dlg, "实例/");
  EXPECT_EQ(dlg.m_strFolder, Path("实例/"));
  EXPECT_EQ(dlg.m_nDocCount, 3);
  EXPECT_EQ(Info(dlg), U("共3篇实例文档"));
  // Changing the format recounts the same folder without browsing again: 3 raw files become 2
  // segmented ones.
  ClickId(dlg, CDlgFT::kIdSegmented);
  EXPECT_EQ(dlg.m_nDocCount, 2);
  EXPECT_EQ(Info(dlg), U("共2篇实例文档"));
  ClickId(dlg, CDlgFT::kIdOk);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_nFormat, 1);
  EXPECT_EQ(dlg.m_nMode, 2);
  EXPECT_EQ(dlg.m_nDocCount, 2);
}

TEST_F(DlgFTTest, TestCorpusCountsCategoryFoldersOnly) {
  MakeTestCorpus();
  CDlgFT dlg;
  Open(dlg);
  ClickId(dlg, CDlgFT::kIdTest);
  EXPECT_EQ(dlg.m_nMode, 1);
  Browse(dlg, "测试/");
  EXPECT_EQ(dlg.m_nClassCount, 2);
  EXPECT_EQ(dlg.m_nDocCount, 4);
  EXPECT_EQ(Info(dlg), U("共2类测试文档,总共4篇"));
  // Leaving test mode counts the loose document as an instance.
  ClickId(dlg, CDlgFT::kIdTest);
  EXPECT_EQ(dlg.m_nMode, 2);
  EXPECT_EQ(dlg.m_nDocCount, 1);
  EXPECT_EQ(Info(dlg), U("共1篇实例文档"));
  ClickId(dlg, CDlgFT::kIdTest);
  ClickId(dlg, CDlgFT::kIdOk);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_bTest, 1);
  EXPECT_EQ(dlg.m_nMode, 1);
  EXPECT_EQ(dlg.m_nDocCount, 4);
}

TEST_F(DlgFTTest, RefusesWithoutDocuments) {
  m_dir.MakeFolder("空");
  // A dialog never browsed and one browsed to an empty folder give the same refusal, and both stay
  // open.
  for (bool bBrowse : {false, true}) {
    CDlgFT dlg;
    Open(dlg);
    if (bBrowse) Browse(dlg, "空/");
    m_script.ClearMessages();
    ClickId(dlg, CDlgFT::kIdOk);
    ASSERT_EQ(m_script.Messages().size(), 1u);
    EXPECT_EQ(m_script.Messages()[0].strText, U("不存在原始文档！"));
    EXPECT_EQ(m_script.Messages()[0].strCaption, U("分类"));
    EXPECT_EQ(m_script.Messages()[0].icon, uikit::BoxIcon::Exclamation);
    EXPECT_TRUE(dlg.isVisible());
  }
}

TEST_F(DlgFTTest, CancelledPickerAndCancel) {
  MakeInstances();
  CDlgFT dlg;
  Open(dlg);
  Browse(dlg, "实例/");
  // An empty answer stands for a cancelled picker: the folder and count are cleared, not kept from
  // the previous pick.
  m_script.AnswerFolder("");
  ClickId(dlg, CDlgFT::kIdBrowse);
  EXPECT_EQ(m_script.FolderStarts(), (std::vector<std::string>{"", Path("实例/")}));  // the folder in the field
  EXPECT_TRUE(dlg.m_strFolder.empty());
  EXPECT_EQ(dlg.m_nDocCount, 0);
  ClickId(dlg, CDlgFT::kIdCancel);
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_TRUE(m_script.Messages().empty());
}

TEST_F(DlgFTTest, AFolderGbkCannotWriteIsRefusedInWordsAndTakenForACancel) {
  MakeInstances();
  CDlgFT dlg;
  Open(dlg);
  Browse(dlg, "实例/");
  // Hangul has no GBK encoding, so the pick is refused in a message owned by the dialog and then
  // handled like a cancel.
  m_script.AnswerUnicodeFolder(QString::fromUtf8((m_dir.Folder() + "한국어").c_str()));
  ClickId(dlg, CDlgFT::kIdBrowse);
  EXPECT_TRUE(dlg.m_strFolder.empty());
  EXPECT_EQ(dlg.m_nDocCount, 0);
  EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{U("所选目录的路径无法用GBK表示！")});
  EXPECT_EQ(m_script.Messages()[0].pOwner, &dlg);
}
