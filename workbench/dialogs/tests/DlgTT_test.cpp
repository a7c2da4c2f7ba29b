/*
 * Drives the dialog that chooses the training texts, where results go and, optionally, an existing
 * classifier to read. Browsing the training folder counts its immediate sub-folders as categories
 * and the files of the selected format directly inside them. It also proposes a "model" folder
 * beside the training folder, which is created only when OK is accepted. Checking the
 * read-classifier box empties and disables the training and result parts and enables the model
 * picker; OK then needs a model folder instead of training documents. Each picker starts at its
 * own field's folder, and a cancelled or non-GBK pick empties that folder.
 */
#include "DlgTT.h"

#include <QLabel>
#include <QPushButton>

#include "DialogTest.h"

namespace {

class DlgTTTest : public DialogTest {
 protected:
  // A corpus "语料/训练" of two categories: 体育 with 2 raw and 1 segmented
  // documents and a nested folder, 经济 with 1 raw document; one loose document.
  void MakeCorpus() {
    // Raw documents counted are a, b and e, 3 in all, and segmented only c; 深/d.txt is nested and
    // loose.txt lies outside any category, so neither counts.
    m_dir.WriteFile("语料/训练/体育/a.txt", "a");
    m_dir.WriteFile("语料/训练/体育/b.txt", "b");
    m_dir.WriteFile("语料/训练/体育/c.seg", "c:1\n");
    m_dir.WriteFile("语料/训练/体育/深/d.txt", "d");
    m_dir.WriteFile("语料/训练/经济/e.txt", "e");
    m_dir.WriteFile("语料/训练/loose.txt", "f");
  }
  // The dialog is expected to store the training folder in this same form, trailing separator
  // included.
  std::string Training() const { return Path("语料/训练/"); }
};

}  // namespace

TEST_F(DlgTTTest, OpensEmptyWithRawTextAndTheModelPartOff) {
  CDlgTT dlg;
  Open(dlg);
  EXPECT_EQ(dlg.windowTitle(), U("训练文本"));
  EXPECT_TRUE(Child<QRadioButton>(dlg, CDlgTT::kIdRaw)->isChecked());
  EXPECT_FALSE(Child<QRadioButton>(dlg, CDlgTT::kIdSegmented)->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(dlg, CDlgTT::kIdReadClassifier)->isChecked());
  for (int id : {CDlgTT::kIdTrainingFolder, CDlgTT::kIdResultFolder, CDlgTT::kIdModelFolder}) {
    EXPECT_TRUE(Child<QLineEdit>(dlg, id)->isReadOnly()) << id;
    EXPECT_TRUE(Child<QLineEdit>(dlg, id)->text().isEmpty()) << id;
  }
  // Only the model picker starts disabled, matching the cleared read-classifier box.
  EXPECT_TRUE(Child<QPushButton>(dlg, CDlgTT::kIdBrowseTraining)->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(dlg, CDlgTT::kIdBrowseResult)->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(dlg, CDlgTT::kIdBrowseModel)->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(dlg, CDlgTT::kIdOk)->isDefault());
  EXPECT_EQ(Child<QPushButton>(dlg, CDlgTT::kIdOk)->text(), U("确定"));
  EXPECT_EQ(Child<QPushButton>(dlg, CDlgTT::kIdCancel)->text(), U("取消"));
}

TEST_F(DlgTTTest, BrowsingCountsTheCorpusAndProposesModelBesideIt) {
  MakeCorpus();
  CDlgTT dlg;
  Open(dlg);
  m_script.AnswerFolder(Picked(Training()));
  ClickId(dlg, CDlgTT::kIdBrowseTraining);
  EXPECT_EQ(dlg.m_strTrainingFolder, Training());
  // The proposal replaces the last folder of the training path: "语料/训练/" gives "语料/model/".
  EXPECT_EQ(dlg.m_strResultFolder, Path("语料/model/"));
  EXPECT_EQ(dlg.m_nClassCount, 2);
  EXPECT_EQ(dlg.m_nDocCount, 3);  // nested and loose documents are not counted
  EXPECT_EQ(Child<QLabel>(dlg, CDlgTT::kIdInfo)->text(), U("共2类训练文档,总共3篇"));
  EXPECT_EQ(Child<QLineEdit>(dlg, CDlgTT::kIdResultFolder)->text(), uikit::FromGbk(Path("语料/model/")));
  // Proposing does not create the folder; the accepted OK below does.
  EXPECT_FALSE(m_dir.Exists("语料/model"));

  ClickId(dlg, CDlgTT::kIdOk);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(m_dir.Exists("语料/model"));
  EXPECT_FALSE(dlg.m_bModelChosen);
  EXPECT_EQ(dlg.m_nFormat, 0);
  EXPECT_TRUE(m_script.Messages().empty());
}

TEST_F(DlgTTTest, ProposedResultFolderForARootFolder) {
  CDlgTT dlg;
  Open(dlg);
  // For the root, the picked "/" is stored as "//" and the proposal stays at the root as
  // "/model/".
  m_script.AnswerFolder("/");
  ClickId(dlg, CDlgTT::kIdBrowseTraining);
  EXPECT_EQ(dlg.m_strTrainingFolder, "//");
  EXPECT_EQ(dlg.m_strResultFolder, "/model/");
}

// The count always belongs to the format the dialog ends with, so the
// engine's document total for the idf is that of the chosen format.
TEST_F(DlgTTTest, ChangingTheFormatCountsAgain) {
  MakeCorpus();
  CDlgTT dlg;
  Open(dlg);
  ClickId(dlg, CDlgTT::kIdSegmented);  // before a folder: nothing to count
  EXPECT_EQ(dlg.m_nDocCount, 0);
  m_script.AnswerFolder(Picked(Training()));
  ClickId(dlg, CDlgTT::kIdBrowseTraining);
  // The format chosen before the browse applies, giving 1 segmented document (c.seg); switching to
  // raw recounts to 3.
  EXPECT_EQ(dlg.m_nDocCount, 1);
  EXPECT_EQ(Child<QLabel>(dlg, CDlgTT::kIdInfo)->text(), U("共2类训练文档,总共1篇"));
  ClickId(dlg, CDlgTT::kIdRaw);
  EXPECT_EQ(dlg.m_nDocCount, 3);
  EXPECT_EQ(Child<QLabel>(dlg, CDlgTT::kIdInfo)->text(), U("共2类训练文档,总共3篇"));
  ClickId(dlg, CDlgTT::kIdOk);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_nFormat, 0);
  EXPECT_EQ(dlg.m_nDocCount, 3);
}

TEST_F(DlgTTTest, RefusesWithoutTrainingDocuments) {
  m_dir.WriteFile("seg/体育/a.seg", "a:1\n");
  struct Case {
    const char* name;
    const char* folder;  // picked, "" for no browse
  };
  // The second case picks a folder holding only a .seg file while raw text is selected, so it
  // counts 0 documents.
  for (const Case& c : {Case{"no folder", ""}, Case{"only segmented documents", "seg"}}) {
    CDlgTT dlg;
    Open(dlg);
    if (*c.folder) {
      m_script.AnswerFolder(Picked(Path(std::string(c.folder) + "/")));
      ClickId(dlg, CDlgTT::kIdBrowseTraining);
    }
    m_script.ClearMessages();
    ClickId(dlg, CDlgTT::kIdOk);
    ASSERT_EQ(m_script.Messages().size(), 1u) << c.name;
    EXPECT_EQ(m_script.Messages()[0].strText, U("不存在训练文档！")) << c.name;
    EXPECT_EQ(m_script.Messages()[0].strCaption, U("训练")) << c.name;
    EXPECT_EQ(m_script.Messages()[0].icon, uikit::BoxIcon::Exclamation) << c.name;
    EXPECT_TRUE(dlg.isVisible()) << c.name;
  }
  // Neither refusal creates "model", the result folder proposed beside the "seg/" pick.
  EXPECT_FALSE(m_dir.Exists("model"));
}

TEST_F(DlgTTTest, ChosenResultFolderKeepsTheCounts) {
  MakeCorpus();
  m_dir.MakeFolder("结果");
  CDlgTT dlg;
  Open(dlg);
  m_script.AnswerFolder(Picked(Training()));
  ClickId(dlg, CDlgTT::kIdBrowseTraining);
  m_script.AnswerFolder(Picked(Path("结果/")));
  ClickId(dlg, CDlgTT::kIdBrowseResult);
  // A chosen result folder replaces the proposal without recounting, and OK then leaves "语料/model"
  // uncreated.
  EXPECT_EQ(dlg.m_strResultFolder, Path("结果/"));
  EXPECT_EQ(dlg.m_nDocCount, 3);
  ClickId(dlg, CDlgTT::kIdOk);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(m_dir.Exists("语料/model"));
}

TEST_F(DlgTTTest, EachPickerOpensAtTheFolderOfItsField) {
  MakeCorpus();
  CDlgTT dlg;
  Open(dlg);
  // Every answer is the training folder, yet the result picker starts at the proposed "语料/model/",
  // so each picker starts from its own field rather than from the last pick.
  for (int id : {CDlgTT::kIdBrowseTraining, CDlgTT::kIdBrowseResult, CDlgTT::kIdBrowseTraining}) {
    m_script.AnswerFolder(Picked(Training()));
    ClickId(dlg, id);
  }
  ClickId(dlg, CDlgTT::kIdReadClassifier);
  m_script.AnswerFolder(Picked(Path("旧模型/")));
  ClickId(dlg, CDlgTT::kIdBrowseModel);
  // This pick is cancelled, but its start is still recorded among the picker starts.
  m_script.AnswerFolder("");
  ClickId(dlg, CDlgTT::kIdBrowseModel);
  // Empty at first; the proposed result folder; the training folder; the
  // model folder chosen before.
  EXPECT_EQ(m_script.FolderStarts(),
            (std::vector<std::string>{"", Path("语料/model/"), Training(), "", Path("旧模型/")}));
}

TEST_F(DlgTTTest, CancelledPickerLeavesTheFolderEmptyAndTheControlsAsTheyWere) {
  MakeCorpus();
  CDlgTT dlg;
  Open(dlg);
  m_script.AnswerFolder(Picked(Training()));
  ClickId(dlg, CDlgTT::kIdBrowseTraining);
  m_script.AnswerFolder("");
  ClickId(dlg, CDlgTT::kIdBrowseTraining);
  // The cancel clears the stored folder and both counts, while the read-only field still shows the
  // previous training folder.
  EXPECT_TRUE(dlg.m_strTrainingFolder.empty());
  EXPECT_EQ(dlg.m_nClassCount, 0);
  EXPECT_EQ(dlg.m_nDocCount, 0);
  EXPECT_EQ(Child<QLineEdit>(dlg, CDlgTT::kIdTrainingFolder)->text(), uikit::FromGbk(Training()));
  m_script.AnswerFolder("");
  ClickId(dlg, CDlgTT::kIdBrowseResult);  // a cancelled result folder keeps the counts
  EXPECT_TRUE(dlg.m_strResultFolder.empty());
}

TEST_F(DlgTTTest, AFolderGbkCannotWriteIsRefusedInWordsAndTakenForACancel) {
  MakeCorpus();
  CDlgTT dlg;
  Open(dlg);
  const QString hangul = QString::fromUtf8((m_dir.Folder() + "한국어").c_str());
  m_script.AnswerFolder(Picked(Training()));
  ClickId(dlg, CDlgTT::kIdBrowseTraining);
  // Hangul has no GBK encoding, so each of the three pickers refuses it in a message owned by the
  // dialog and empties its folder as a cancel would.
  m_script.AnswerUnicodeFolder(hangul);
  ClickId(dlg, CDlgTT::kIdBrowseTraining);
  EXPECT_TRUE(dlg.m_strTrainingFolder.empty());
  EXPECT_EQ(dlg.m_nDocCount, 0);
  EXPECT_EQ(Child<QLineEdit>(dlg, CDlgTT::kIdTrainingFolder)->text(), uikit::FromGbk(Training()));
  m_script.AnswerUnicodeFolder(hangul);
  ClickId(dlg, CDlgTT::kIdBrowseResult);
  EXPECT_TRUE(dlg.m_strResultFolder.empty());
  // The model picker is disabled until the box is checked, so the box is checked before the third
  // refusal.
  ClickId(dlg, CDlgTT::kIdReadClassifier);
  m_script.AnswerUnicodeFolder(hangul);
  ClickId(dlg, CDlgTT::kIdBrowseModel);
  EXPECT_TRUE(dlg.m_strModelFolder.empty());
  EXPECT_FALSE(dlg.m_bModelChosen);
  ASSERT_EQ(m_script.Messages().size(), 3u);
  for (const uikit::MessageCall& call : m_script.Messages()) {
    EXPECT_EQ(call.strText, U("所选目录的路径无法用GBK表示！"));
    EXPECT_EQ(call.icon, uikit::BoxIcon::Exclamation);
    EXPECT_EQ(call.pOwner, &dlg);
  }
}

TEST_F(DlgTTTest, ExistingClassifierNeedsAModelFolder) {
  MakeCorpus();
  m_dir.MakeFolder("旧模型");
  CDlgTT dlg;
  Open(dlg);
  m_script.AnswerFolder(Picked(Training()));
  ClickId(dlg, CDlgTT::kIdBrowseTraining);
  ClickId(dlg, CDlgTT::kIdReadClassifier);
  EXPECT_EQ(dlg.m_bReadClassifier, 1);
  // Checking the box empties both fields although a training folder was picked; the segmented
  // radio stays enabled.
  EXPECT_TRUE(Child<QLineEdit>(dlg, CDlgTT::kIdTrainingFolder)->text().isEmpty());
  EXPECT_TRUE(Child<QLineEdit>(dlg, CDlgTT::kIdResultFolder)->text().isEmpty());
  EXPECT_FALSE(Child<QPushButton>(dlg, CDlgTT::kIdBrowseTraining)->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(dlg, CDlgTT::kIdBrowseResult)->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(dlg, CDlgTT::kIdBrowseModel)->isEnabled());
  EXPECT_TRUE(Child<QRadioButton>(dlg, CDlgTT::kIdSegmented)->isEnabled());

  // Without a model folder, OK refuses with the same caption as the training refusals, and the
  // dialog stays open.
  ClickId(dlg, CDlgTT::kIdOk);
  ASSERT_EQ(m_script.MessageTexts(), std::vector<QString>{U("未指定原始分类模型！")});
  EXPECT_EQ(m_script.Messages()[0].strCaption, U("训练"));
  EXPECT_TRUE(dlg.isVisible());

  m_script.AnswerFolder(Picked(Path("旧模型/")));
  ClickId(dlg, CDlgTT::kIdBrowseModel);
  EXPECT_EQ(Child<QLineEdit>(dlg, CDlgTT::kIdModelFolder)->text(), uikit::FromGbk(Path("旧模型/")));
  ClickId(dlg, CDlgTT::kIdOk);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(dlg.m_bModelChosen);
  EXPECT_EQ(dlg.m_strModelFolder, Path("旧模型/"));
  // Accepting in model mode leaves no training folder and creates no proposed result folder.
  EXPECT_TRUE(dlg.m_strTrainingFolder.empty());
  EXPECT_FALSE(m_dir.Exists("语料/model"));
}

TEST_F(DlgTTTest, UncheckingDropsTheModelFolder) {
  m_dir.MakeFolder("旧模型");
  CDlgTT dlg;
  Open(dlg);
  ClickId(dlg, CDlgTT::kIdReadClassifier);
  m_script.AnswerFolder(Picked(Path("旧模型/")));
  ClickId(dlg, CDlgTT::kIdBrowseModel);
  // Unchecking clears the model folder, its field and m_bModelChosen and disables the model picker
  // again, so OK falls back to requiring training documents.
  ClickId(dlg, CDlgTT::kIdReadClassifier);
  EXPECT_FALSE(dlg.m_bModelChosen);
  EXPECT_TRUE(Child<QLineEdit>(dlg, CDlgTT::kIdModelFolder)->text().isEmpty());
  EXPECT_FALSE(Child<QPushButton>(dlg, CDlgTT::kIdBrowseModel)->isEnabled());
  ClickId(dlg, CDlgTT::kIdOk);
  EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{U("不存在训练文档！")});
  EXPECT_TRUE(dlg.isVisible());
}

TEST_F(DlgTTTest, CancelKeepsNothing) {
  MakeCorpus();
  CDlgTT dlg;
  Open(dlg);
  m_script.AnswerFolder(Picked(Training()));
  ClickId(dlg, CDlgTT::kIdBrowseTraining);
  // Cancel creates no proposed result folder and shows no message.
  ClickId(dlg, CDlgTT::kIdCancel);
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_FALSE(m_dir.Exists("语料/model"));
  EXPECT_TRUE(m_script.Messages().empty());
}
