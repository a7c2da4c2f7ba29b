// The main window driven as a user would: buttons pressed with the mouse,
// every dialog answered through the test layer, on a small corpus of
// segmented documents made here.
#include "ZarvicDlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>

#include "AboutDlg.h"
#include "DlgCE.h"
#include "DlgCM.h"
#include "DlgCR.h"
#include "DlgCRE.h"
#include "DlgFS.h"
#include "DlgFT.h"
#include "DlgTP.h"
#include "DlgTT.h"
#include "engine/ResultFiles.h"
#include "platform/FileSystem.h"
#include "platform/StartupDir.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempDir.h"
#include "testsupport/UnlistableFolder.h"
#include "uikit/TestApplication.h"
#include "uikit/UiScript.h"

using uikit::CPictureButton;
using uikit::CUiScript;

namespace {

const QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The nine step flags in their order.
std::vector<bool> Flags(const CZarvicDlg& d) {
  return {d.m_bTrainingTextSet, d.m_bPreprocessed,    d.m_bFeatureIndexBuilt,
          d.m_bFeaturesSelected, d.m_bModelLoaded,    d.m_bOriginalTextSet,
          d.m_bIntermediateDone, d.m_bMethodSet,      d.m_bClassified};
}
const std::vector<bool> kNone(9, false);

class MainDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two categories of segmented documents for training and testing, and
    // a folder of unlabelled ones. "\xCC\xE5\xD3\xFD" is 体育 in GBK.
    const char* sport = "\xCC\xE5\xD3\xFD:2\nball:3\nteam:1\n";
    const char* economy = "market:2\nprice:1\nbank:2\n";
    m_temp.WriteFile("train/sport/a.seg", sport);
    m_temp.WriteFile("train/sport/b.seg", "ball:1\nteam:2\ngoal:1\n");
    m_temp.WriteFile("train/economy/c.seg", economy);
    m_temp.WriteFile("train/economy/d.seg", "bank:1\nmarket:1\nstock:3\n");
    m_temp.WriteFile("test/sport/e.x.seg", "ball:2\ngoal:1\n");
    m_temp.WriteFile("test/economy/f.seg", "price:2\nstock:1\n");
    m_temp.WriteFile("example/g.seg", "team:1\n");
    m_temp.WriteFile("example/h.seg", "bank:1\n");
    m_temp.MakeFolder("model");
    m_temp.MakeFolder("nodata");
    m_dlg.show();
  }

  std::string Folder(const char* name) const { return m_temp.Folder() + name; }

  void Press(CPictureButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Answers the training-text dialog with the corpus above, or with the
  // two categories of `training` holding `nDocs` documents, and `result`.
  void AnswerTrainingText(int nFormat = 1, const char* training = "train/", const char* result = "model/",
                          int nDocs = 4) {
    m_script.AnswerDialog<CDlgTT>([=, this](CDlgTT& dlg) {
      dlg.m_strTrainingFolder = Folder(training);
      dlg.m_strResultFolder = Folder(result);
      dlg.m_nFormat = nFormat;
      dlg.m_nClassCount = 2;
      dlg.m_nDocCount = nDocs;
      return int(QDialog::Accepted);
    });
  }
  void AnswerFeatureSelection(int nMethod, int nDimension) {
    m_script.AnswerDialog<CDlgFS>([this, nMethod, nDimension](CDlgFS& dlg) {
      m_nOfferedMethod = dlg.m_nMethod;
      m_nOfferedDimension = dlg.m_nDimension;
      dlg.m_nMethod = nMethod;
      dlg.m_nDimension = nDimension;
      return int(QDialog::Accepted);
    });
  }
  void AnswerOriginalText(const char* folder, int nMode, int nDocs, int nFormat = 1) {
    m_script.AnswerDialog<CDlgFT>([=, this](CDlgFT& dlg) {
      dlg.m_strFolder = Folder(folder);
      dlg.m_nMode = nMode;
      dlg.m_bTest = nMode == 1;
      dlg.m_nFormat = nFormat;
      dlg.m_nDocCount = nDocs;
      return int(QDialog::Accepted);
    });
  }
  // Answers the classification-method dialog as its OK does: writes the
  // neighbour settings and the parent's feature-selection lines.
  void AnswerMethod() {
    m_script.AnswerDialog<CDlgCM>([](CDlgCM& dlg) {
      const std::string folder = dlg.m_pParent->GetResultFolder();
      result_files::WriteKnnParams(folder + "params.dat", 3, 0);
      result_files::WriteLines(folder + "fsinfo.dat", dlg.m_pParent->GetFSInfoLines());
      return int(QDialog::Accepted);
    });
  }
  template <class Dialog>
  void AnswerView(int* pCount) {
    m_script.AnswerDialog<Dialog>([pCount](Dialog&) {
      ++*pCount;
      return int(QDialog::Accepted);
    });
  }

  // Runs the training pipeline up to the selected features.
  void Train() {
    AnswerTrainingText();
    Press(m_dlg.m_btnTrainingText);
    Press(m_dlg.m_btnPreprocess);
    Press(m_dlg.m_btnFeatureIndex);
    AnswerFeatureSelection(0, 4);
    Press(m_dlg.m_btnFeatureSelection);
  }
  // Runs the classification pipeline on the test corpus.
  void ClassifyTestCorpus() {
    AnswerOriginalText("test/", 1, 2);
    Press(m_dlg.m_btnOriginalText);
    Press(m_dlg.m_btnIntermediate);
    AnswerMethod();
    Press(m_dlg.m_btnClassificationModel);
    Press(m_dlg.m_btnTextClassification);
  }

  void ExpectOnlyMessage(const char* text, const char* caption) { ExpectMessages({{text, caption}}); }
  // The boxes shown since the last check, in order: text and caption, the
  // exclamation icon for a warning, the information icon for "预处理"'s word
  // on what it left out (a text that begins with "有").
  void ExpectMessages(const std::vector<std::pair<const char*, const char*>>& expected) {
    ASSERT_EQ(m_script.Messages().size(), expected.size()) << expected.front().first;
    for (size_t i = 0; i < expected.size(); ++i) {
      const QString text = Utf8(expected[i].first);
      EXPECT_EQ(m_script.Messages()[i].strText, text);
      EXPECT_EQ(m_script.Messages()[i].strCaption, Utf8(expected[i].second));
      EXPECT_EQ(m_script.Messages()[i].icon, text.startsWith(Utf8("有")) ? uikit::BoxIcon::Information
                                                                          : uikit::BoxIcon::Exclamation);
      EXPECT_EQ(m_script.Messages()[i].pOwner, &m_dlg);
    }
    m_script.ClearMessages();
  }

  void TearDown() override {
    EXPECT_TRUE(m_script.Problems().empty()) << m_script.Problems().front();
    EXPECT_EQ(m_script.PendingAnswers(), 0u);
  }

  QApplication& m_app = uikit::TestApplication();  // before the first widget
  CTempDir m_temp;
  CUiScript m_script;
  CZarvicDlg m_dlg;
  int m_nOfferedMethod = -1;
  int m_nOfferedDimension = -1;
};

}  // namespace

TEST_F(MainDialogTest, FreshWindowRefusesEveryStepWhoseStepBeforeIsNotDone) {
  const struct {
    CPictureButton* button;
    const char* text;
  } cases[] = {
      {m_dlg.m_btnPreprocess, "请先进行训练文本设置！"},
      {m_dlg.m_btnFeatureIndex, "请先进行预处理！"},
      {m_dlg.m_btnFeatureSelection, "请先进行特征索引！"},
      {m_dlg.m_btnTextRepresentation, "请先进行特征选择！"},
      {m_dlg.m_btnIntermediate, "请先进行原始文本设置！"},
      {m_dlg.m_btnTextClassification, "请先进行分类方法设置！"},
      {m_dlg.m_btnClassificationResult, "请先进行文本分类！"},
      {m_dlg.m_btnClassificationEvaluation, "请先进行文本分类！"},
      // No result folder yet: the method's files would have nowhere to go
      // (the script fails the test if the method dialog opens).
      {m_dlg.m_btnClassificationModel, "请先进行训练文本设置！"},
  };
  for (const auto& c : cases) {
    Press(c.button);
    ExpectOnlyMessage(c.text, "步骤");
  }
  EXPECT_EQ(Flags(m_dlg), kNone);

  // The two dialog steps open without a precondition; cancelling sets nothing.
  m_script.AnswerDialog<CDlgTT>([](CDlgTT&) { return int(QDialog::Rejected); });
  Press(m_dlg.m_btnTrainingText);
  m_script.AnswerDialog<CDlgFT>([](CDlgFT&) { return int(QDialog::Rejected); });
  Press(m_dlg.m_btnOriginalText);
  EXPECT_TRUE(m_script.Messages().empty());
  EXPECT_EQ(Flags(m_dlg), kNone);
}

TEST_F(MainDialogTest, MethodIsConfirmedOnceTrainingTextsHaveGivenTheResultFolder) {
  AnswerTrainingText();
  Press(m_dlg.m_btnTrainingText);
  // The method may be confirmed before any training step has run;
  // classifying still needs the texts to classify processed.
  AnswerMethod();
  Press(m_dlg.m_btnClassificationModel);
  EXPECT_TRUE(m_dlg.m_bMethodSet);
  EXPECT_TRUE(fs_gbk::PathExists(Folder("model/params.dat")));
  Press(m_dlg.m_btnTextClassification);
  ExpectOnlyMessage("请先进行中间处理！", "步骤");
  EXPECT_FALSE(m_dlg.m_bClassified);

  // A cancelled choice of training texts clears every step, yet the engine
  // keeps its result folder, so the method dialog opens again.
  m_script.AnswerDialog<CDlgTT>([](CDlgTT&) { return int(QDialog::Rejected); });
  Press(m_dlg.m_btnTrainingText);
  EXPECT_EQ(Flags(m_dlg), kNone);
  m_script.AnswerDialog<CDlgCM>([](CDlgCM&) { return int(QDialog::Rejected); });
  Press(m_dlg.m_btnClassificationModel);
  EXPECT_TRUE(m_script.Messages().empty());
  EXPECT_FALSE(m_dlg.m_bMethodSet);
}

TEST_F(MainDialogTest, BothPipelinesRunOnASegmentedCorpus) {
  AnswerTrainingText();
  Press(m_dlg.m_btnTrainingText);
  EXPECT_EQ(Flags(m_dlg), (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
  EXPECT_EQ(m_dlg.m_classifier.m_strTrainingFolder, Folder("train/"));
  EXPECT_EQ(m_dlg.m_classifier.m_strResultFolder, Folder("model/"));
  EXPECT_EQ(m_dlg.GetResultFolder(), Folder("model/"));
  EXPECT_EQ(m_dlg.m_classifier.m_nTextFormat, 1);
  EXPECT_EQ(m_dlg.m_classifier.m_nClassCount, 2u);
  EXPECT_EQ(m_dlg.m_classifier.m_nTrainingDocs, 4u);
  EXPECT_EQ(m_dlg.m_classifier.m_nVectorMode, 0);

  Press(m_dlg.m_btnPreprocess);
  EXPECT_TRUE(m_dlg.m_bPreprocessed);
  EXPECT_EQ(m_temp.ReadFile("model/classes.txt"), "0 economy\r\n1 sport\r\n");
  const std::vector<ClassInfo> classes = m_dlg.GetClassList();
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_EQ(classes[1].strName, "sport");
  EXPECT_EQ(classes[1].nDocCount, 2u);
  Press(m_dlg.m_btnPreprocess);  // a second press does nothing
  Press(m_dlg.m_btnFeatureIndex);
  EXPECT_TRUE(m_dlg.m_bFeatureIndexBuilt);
  const uint32_t nTerms = m_dlg.m_classifier.m_nOldDimension;
  EXPECT_EQ(nTerms, 8u);
  Press(m_dlg.m_btnFeatureIndex);  // nor does a second index
  EXPECT_EQ(m_dlg.m_classifier.m_lstTerms.size(), 8u);

  AnswerFeatureSelection(1, 4);
  Press(m_dlg.m_btnFeatureSelection);
  EXPECT_EQ(m_nOfferedMethod, 0);
  EXPECT_EQ(m_nOfferedDimension, 50);
  EXPECT_TRUE(m_dlg.m_bFeaturesSelected);
  EXPECT_EQ(m_dlg.m_classifier.m_nFSMethod, 1);
  EXPECT_EQ(m_dlg.m_classifier.m_nNewDimension, 4u);
  std::vector<std::string> features;
  {
    std::unordered_map<std::string, FeatureInfo> map;
    ASSERT_TRUE(result_files::ReadFeatures(Folder("model/features.txt"), map));
    EXPECT_EQ(map.size(), 4u);
  }
  EXPECT_EQ(m_dlg.GetFSInfoLines(), (std::vector<std::string>{"IG # FSMode\n", "8 # Old Dimensionality\n",
                                                             "4 # New Dimensionality\n"}));
  int nViews = 0;
  AnswerView<CDlgTP>(&nViews);
  Press(m_dlg.m_btnTextRepresentation);
  EXPECT_EQ(nViews, 1);
  EXPECT_TRUE(m_script.Messages().empty());

  // The test corpus: one document per category.
  AnswerOriginalText("test/", 1, 2);
  Press(m_dlg.m_btnOriginalText);
  EXPECT_TRUE(m_dlg.m_bOriginalTextSet);
  EXPECT_EQ(m_dlg.m_classifier.m_strOriginalFolder, Folder("test/"));
  EXPECT_EQ(m_dlg.m_classifier.m_nVectorMode, 1);
  EXPECT_EQ(m_dlg.m_classifier.m_nOriginalDocs, 2u);
  Press(m_dlg.m_btnIntermediate);
  EXPECT_TRUE(m_dlg.m_bIntermediateDone);
  std::vector<DocResult> results = m_dlg.GetResultList();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].strFileName, "f.txt");
  EXPECT_EQ(results[0].nTrueClass, 0);
  EXPECT_EQ(results[1].strFileName, "e.x.txt");
  EXPECT_EQ(results[1].nTrueClass, 1);
  AnswerMethod();
  Press(m_dlg.m_btnClassificationModel);
  EXPECT_EQ(m_temp.ReadFile("model/params.dat"), "KNN # Classifier\r\n3 # Neighbor\r\n0 # Similarity\r\n");
  EXPECT_EQ(m_temp.ReadFile("model/fsinfo.dat"),
            "IG # FSMode\r\n8 # Old Dimensionality\r\n4 # New Dimensionality\r\n");
  Press(m_dlg.m_btnTextClassification);
  EXPECT_TRUE(m_dlg.m_bClassified);
  EXPECT_TRUE(m_temp.Exists("model/result.dat"));
  const std::string resultFile = m_temp.ReadFile("model/result.dat");
  EXPECT_EQ(resultFile.rfind("f.txt 0 ", 0), 0u) << resultFile;
  EXPECT_NE(resultFile.find("\r\ne.x.txt 1 "), std::string::npos) << resultFile;

  int nTestViews = 0, nExampleViews = 0, nEvaluations = 0;
  AnswerView<CDlgCR>(&nTestViews);
  Press(m_dlg.m_btnClassificationResult);
  // The evaluation takes its copies from the main dialog when it opens.
  m_script.AnswerDialog<CDlgCE>([this, &nEvaluations](CDlgCE& dlg) {
    dlg.InitDialog();
    ++nEvaluations;
    EXPECT_EQ(dlg.m_strResultFolder, Folder("model/"));
    EXPECT_EQ(dlg.m_vecClasses.size(), 2u);
    EXPECT_EQ(dlg.m_lstResults.size(), 2u);
    EXPECT_EQ(dlg.m_nTotalDocs, 2);
    return int(QDialog::Accepted);
  });
  Press(m_dlg.m_btnClassificationEvaluation);
  EXPECT_EQ(nTestViews, 1);
  EXPECT_EQ(nEvaluations, 1);

  // Unlabelled documents: choosing them clears the classification pipeline.
  AnswerOriginalText("example/", 2, 2);
  Press(m_dlg.m_btnOriginalText);
  EXPECT_EQ(Flags(m_dlg), (std::vector<bool>{true, true, true, true, false, true, false, false, false}));
  Press(m_dlg.m_btnIntermediate);
  results = m_dlg.GetResultList();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].nTrueClass, -1);
  EXPECT_EQ(results[1].strFileName, "h.txt");
  AnswerMethod();
  Press(m_dlg.m_btnClassificationModel);
  Press(m_dlg.m_btnTextClassification);
  AnswerView<CDlgCRE>(&nExampleViews);
  Press(m_dlg.m_btnClassificationResult);
  Press(m_dlg.m_btnClassificationEvaluation);  // only a test corpus is evaluated: nothing opens
  EXPECT_EQ(nExampleViews, 1);
  EXPECT_EQ(nEvaluations, 1);
  EXPECT_TRUE(m_script.Messages().empty());
}

TEST_F(MainDialogTest, NewFeaturesOrNewTextsNeedIntermediateProcessingBeforeClassifying) {
  Train();
  ClassifyTestCorpus();
  ASSERT_TRUE(m_dlg.m_bClassified);

  // Selecting features again leaves "test.dat" behind the new features.
  AnswerFeatureSelection(0, 2);
  Press(m_dlg.m_btnFeatureSelection);
  EXPECT_FALSE(m_dlg.m_bIntermediateDone);
  EXPECT_FALSE(m_dlg.m_bClassified);
  EXPECT_TRUE(m_dlg.m_bMethodSet);
  Press(m_dlg.m_btnTextClassification);
  ExpectOnlyMessage("请先进行中间处理！", "步骤");
  Press(m_dlg.m_btnClassificationEvaluation);
  ExpectOnlyMessage("请先进行文本分类！", "步骤");
  Press(m_dlg.m_btnIntermediate);
  Press(m_dlg.m_btnTextClassification);
  EXPECT_TRUE(m_dlg.m_bClassified);

  // New texts to classify and the method confirmed again: the document list
  // is still that of the test corpus, so classification waits for step 7.
  AnswerOriginalText("example/", 2, 2);
  Press(m_dlg.m_btnOriginalText);
  AnswerMethod();
  Press(m_dlg.m_btnClassificationModel);
  Press(m_dlg.m_btnTextClassification);
  ExpectOnlyMessage("请先进行中间处理！", "步骤");
  EXPECT_FALSE(m_dlg.m_bClassified);
}

TEST_F(MainDialogTest, RoughSetSelectionTellsTheReductSizeBeforeWritingTheFeatures) {
  AnswerTrainingText();
  Press(m_dlg.m_btnTrainingText);
  Press(m_dlg.m_btnPreprocess);
  Press(m_dlg.m_btnFeatureIndex);
  // "market" alone tells economy from sport: a reduct of one term, then
  // one term per category (quota (4 - 1) / 2) and the first deferred one.
  for (int run = 0; run < 2; ++run) {
    AnswerFeatureSelection(3, 4);
    Press(m_dlg.m_btnFeatureSelection);
    ASSERT_EQ(m_script.Messages().size(), 1u);
    const uikit::MessageCall& box = m_script.Messages()[0];
    EXPECT_EQ(box.strText, Utf8("粗集约简后的特征项数：1"));
    EXPECT_EQ(box.strCaption, Utf8("粗糙集"));
    EXPECT_EQ(box.icon, uikit::BoxIcon::Information);
    EXPECT_EQ(box.pOwner, &m_dlg);
    m_script.ClearMessages();
    EXPECT_TRUE(m_dlg.m_bFeaturesSelected);
    EXPECT_EQ(m_temp.ReadFile("model/features.txt"),
              "0 market 0.693147\r\n1 bank 0.693147\r\n2 ball 0.693147\r\n3 team 0.693147\r\n");
    EXPECT_EQ(m_dlg.GetFSInfoLines()[0], "RS # FSMode\n");
  }
  EXPECT_FALSE(m_temp.ReadFile("model/train.dat").empty());
}

TEST_F(MainDialogTest, CancellingAChoiceOfTextsClearsItsPipeline) {
  Train();
  ClassifyTestCorpus();
  m_script.AnswerDialog<CDlgFT>([](CDlgFT&) { return int(QDialog::Rejected); });
  Press(m_dlg.m_btnOriginalText);
  EXPECT_EQ(Flags(m_dlg), (std::vector<bool>{true, true, true, true, false, false, false, false, false}));
  m_script.AnswerDialog<CDlgTT>([](CDlgTT&) { return int(QDialog::Rejected); });
  Press(m_dlg.m_btnTrainingText);
  EXPECT_EQ(Flags(m_dlg), kNone);
  EXPECT_EQ(m_dlg.GetClassList().size(), 2u) << "clearing a flag does not clear the engine";
}

TEST_F(MainDialogTest, ExistingClassifierLoadsOrFailsWithItsMessage) {
  // A folder without the classifier's files.
  m_script.AnswerDialog<CDlgTT>([this](CDlgTT& dlg) {
    dlg.m_bReadClassifier = 1;
    dlg.m_bModelChosen = true;
    dlg.m_strModelFolder = Folder("nodata/");
    return int(QDialog::Accepted);
  });
  Press(m_dlg.m_btnTrainingText);
  ExpectOnlyMessage("读取分类模型失败！", "模型");
  EXPECT_EQ(Flags(m_dlg), kNone);
  EXPECT_EQ(m_dlg.GetResultFolder(), Folder("nodata/"));
  Press(m_dlg.m_btnPreprocess);
  ExpectOnlyMessage("请先进行训练文本设置！", "步骤");

  // A folder with every file a classifier needs.
  m_temp.WriteFile("old/classes.txt", "0 economy\r\n1 sport\r\n");
  m_temp.WriteFile("old/features.txt", "0 ball 0.693147\r\n1 bank 0.693147\r\n");
  m_temp.WriteFile("old/train.dat", "1 2:1.000000\r\n2 1:1.000000\r\n");
  m_temp.WriteFile("old/fsinfo.dat", "CHI # FSMode\r\n9 # Old Dimensionality\r\n2 # New Dimensionality\r\n");
  m_script.AnswerDialog<CDlgTT>([this](CDlgTT& dlg) {
    dlg.m_bReadClassifier = 1;
    dlg.m_bModelChosen = true;
    dlg.m_strModelFolder = Folder("old/");
    return int(QDialog::Accepted);
  });
  Press(m_dlg.m_btnTrainingText);
  EXPECT_TRUE(m_script.Messages().empty());
  EXPECT_EQ(Flags(m_dlg), (std::vector<bool>{true, true, true, true, true, false, false, false, false}));
  EXPECT_EQ(m_dlg.m_classifier.m_nVectorMode, 0);
  EXPECT_EQ(m_dlg.GetClassList().size(), 2u);
  EXPECT_EQ(m_dlg.GetFSInfoLines(), (std::vector<std::string>{"CHI # FSMode\n", "9 # Old Dimensionality\n",
                                                             "2 # New Dimensionality\n"}));

  // The training steps do nothing now (no dialog, no message, no file
  // rewritten); the view opens at once.
  Press(m_dlg.m_btnPreprocess);
  Press(m_dlg.m_btnFeatureIndex);
  Press(m_dlg.m_btnFeatureSelection);
  EXPECT_TRUE(m_script.Messages().empty());
  EXPECT_EQ(m_temp.ReadFile("old/classes.txt"), "0 economy\r\n1 sport\r\n");
  int nViews = 0;
  AnswerView<CDlgTP>(&nViews);
  Press(m_dlg.m_btnTextRepresentation);
  EXPECT_EQ(nViews, 1);
}

// 读取已有分类器 on a folder whose training vectors are a pipe, a link to a
// device or a file cut short: the load fails at once with its message, sets
// no step, and leaves every file as it was. A pipe under a model's name
// tells nothing and does not keep the load from ending.
TEST_F(MainDialogTest, AClassifierWhoseTrainingVectorsDoNotReadWholeIsRefused) {
  enum Kind { kPipe, kDevice, kCutShort, kModelPipe };
  const struct {
    const char* what;
    Kind kind;
    bool bLoads;
  } cases[] = {{"a pipe", kPipe, false},
               {"a link to a device", kDevice, false},
               {"a last line cut short", kCutShort, false},
               {"a pipe under a model's name", kModelPipe, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = std::string("old") + std::to_string(int(c.kind)) + "/";
    m_temp.WriteFile(folder + "classes.txt", "0 economy\r\n1 sport\r\n");
    m_temp.WriteFile(folder + "features.txt", "0 ball 0.693147\r\n1 bank 0.693147\r\n");
    m_temp.WriteFile(folder + "fsinfo.dat", "CHI # FSMode\r\n9 # Old Dimensionality\r\n2 # New Dimensionality\r\n");
    const std::string train = m_temp.Folder() + folder + "train.dat";
    if (c.kind == kPipe) {
      ASSERT_EQ(::mkfifo(train.c_str(), 0644), 0);
    } else if (c.kind == kDevice) {
      std::filesystem::create_symlink("/dev/zero", train);
    } else {
      m_temp.WriteFile(folder + "train.dat",
                       c.kind == kCutShort ? "1 2:1.000000\r\n2 1:1.0" : "1 2:1.000000\r\n2 1:1.000000\r\n");
    }
    if (c.kind == kModelPipe) {
      ASSERT_EQ(::mkfifo((m_temp.Folder() + folder + "model1.mdl").c_str(), 0644), 0);
    }
    const std::vector<std::string> names = m_temp.Names(folder);
    m_script.AnswerDialog<CDlgTT>([this, folder](CDlgTT& dlg) {
      dlg.m_bReadClassifier = 1;
      dlg.m_bModelChosen = true;
      dlg.m_strModelFolder = Folder(folder.c_str());
      return int(QDialog::Accepted);
    });
    Press(m_dlg.m_btnTrainingText);
    if (c.bLoads) {
      EXPECT_TRUE(m_script.Messages().empty());
      EXPECT_TRUE(m_dlg.m_bModelLoaded);
    } else {
      ExpectOnlyMessage("读取分类模型失败！", "模型");
      EXPECT_EQ(Flags(m_dlg), kNone);
    }
    EXPECT_EQ(m_temp.Names(folder), names);
  }
}

// 读取已有分类器 on a folder the window trained and classified, whose
// "train.dat" then lost its second half at a line end (every line it keeps
// is whole): the load is refused with its message and sets no step; the
// same folder with its whole "train.dat" loads.
TEST_F(MainDialogTest, AClassifierWhoseTrainingVectorsLostLinesIsRefused) {
  Train();
  ClassifyTestCorpus();
  ASSERT_TRUE(m_dlg.m_bClassified);
  const std::string train = m_temp.ReadFile("model/train.dat");
  size_t half = 0;
  for (int i = 0; i < 2; ++i) half = train.find('\n', half) + 1;
  ASSERT_GT(train.size(), half);
  for (const std::string& content : {train.substr(0, half), train}) {
    m_temp.WriteFile("model/train.dat", content);
    m_script.AnswerDialog<CDlgTT>([this](CDlgTT& dlg) {
      dlg.m_bReadClassifier = 1;
      dlg.m_bModelChosen = true;
      dlg.m_strModelFolder = Folder("model/");
      return int(QDialog::Accepted);
    });
    Press(m_dlg.m_btnTrainingText);
    if (content == train) {
      EXPECT_TRUE(m_script.Messages().empty());
      EXPECT_TRUE(m_dlg.m_bModelLoaded);
    } else {
      ExpectOnlyMessage("读取分类模型失败！", "模型");
      EXPECT_EQ(Flags(m_dlg), kNone);
    }
  }
}

TEST_F(MainDialogTest, PreprocessingFailsWithItsMessageWhenTheSegmenterHasNoData) {
  SetStartupDir(Folder("nodata"));
  m_temp.WriteFile("train/sport/a.txt", "\xCC\xE5\xD3\xFD");
  AnswerTrainingText(0);
  Press(m_dlg.m_btnTrainingText);
  Press(m_dlg.m_btnPreprocess);
  ExpectOnlyMessage("训练文本预处理失败！", "预处理");
  EXPECT_FALSE(m_dlg.m_bPreprocessed);

  AnswerOriginalText("example/", 2, 2, 0);
  Press(m_dlg.m_btnOriginalText);
  Press(m_dlg.m_btnIntermediate);
  ExpectOnlyMessage("原始文本预处理失败！", "预处理");
  EXPECT_FALSE(m_dlg.m_bIntermediateDone);
}

TEST_F(MainDialogTest, AStepThatCannotWriteItsFilesFailsWithItsMessage) {
  // A result folder that does not exist: preprocessing cannot write "classes.txt".
  AnswerTrainingText(1, "train/", "gone/");
  Press(m_dlg.m_btnTrainingText);
  Press(m_dlg.m_btnPreprocess);
  ExpectOnlyMessage("训练文本预处理失败！", "预处理");
  EXPECT_FALSE(m_dlg.m_bPreprocessed);
  Press(m_dlg.m_btnFeatureIndex);
  ExpectOnlyMessage("请先进行预处理！", "步骤");

  // The result folder removed after the index: the selection cannot write
  // "features.txt", and a second selection fails as the first.
  AnswerTrainingText();
  Press(m_dlg.m_btnTrainingText);
  Press(m_dlg.m_btnPreprocess);
  Press(m_dlg.m_btnFeatureIndex);
  std::filesystem::remove_all(m_temp.Folder() + "model");
  for (int run = 0; run < 2; ++run) {
    AnswerFeatureSelection(0, 4);
    Press(m_dlg.m_btnFeatureSelection);
    ExpectOnlyMessage("特征选择失败！", "训练");
    EXPECT_FALSE(m_dlg.m_bFeaturesSelected);
  }
  Press(m_dlg.m_btnTextRepresentation);
  ExpectOnlyMessage("请先进行特征选择！", "步骤");

  // Back again for the selection; gone again for "test.dat".
  m_temp.MakeFolder("model");
  AnswerFeatureSelection(0, 4);
  Press(m_dlg.m_btnFeatureSelection);
  ASSERT_TRUE(m_dlg.m_bFeaturesSelected);
  std::filesystem::remove_all(m_temp.Folder() + "model");
  AnswerOriginalText("test/", 1, 2);
  Press(m_dlg.m_btnOriginalText);
  Press(m_dlg.m_btnIntermediate);
  ExpectOnlyMessage("原始文本预处理失败！", "预处理");
  EXPECT_FALSE(m_dlg.m_bIntermediateDone);
}

// A full disk under the result folder at each step that writes there: the
// step says so in its own words and stays undone; once there is room again
// the same step succeeds.
TEST_F(MainDialogTest, AFullDiskFailsEachStepThatWritesWithItsMessage) {
  struct Case {
    CPictureButton* CZarvicDlg::*button;
    std::function<void()> answer;  // answers the dialog the step opens, if any
    const char* text;
    const char* caption;
    bool CZarvicDlg::*flag;
  };
  const Case cases[] = {
      {&CZarvicDlg::m_btnPreprocess, nullptr, "训练文本预处理失败！", "预处理", &CZarvicDlg::m_bPreprocessed},
      {&CZarvicDlg::m_btnFeatureSelection, [this] { AnswerFeatureSelection(0, 4); }, "特征选择失败！", "训练",
       &CZarvicDlg::m_bFeaturesSelected},
      {&CZarvicDlg::m_btnIntermediate, nullptr, "原始文本预处理失败！", "预处理", &CZarvicDlg::m_bIntermediateDone},
      {&CZarvicDlg::m_btnTextClassification, nullptr, "文本分类失败！", "分类", &CZarvicDlg::m_bClassified},
  };
  AnswerTrainingText();
  Press(m_dlg.m_btnTrainingText);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (bool bFull : {true, false}) {
      if (c.answer) c.answer();
      {
        std::optional<CFileSizeLimit> limit;
        if (bFull) {
          ASSERT_TRUE(limit.emplace(8).IsSet());
        }
        Press(m_dlg.*c.button);
      }
      if (bFull) ExpectOnlyMessage(c.text, c.caption);
      EXPECT_EQ(m_dlg.*c.flag, !bFull);
      for (const std::string& name : m_temp.Names("model"))
        EXPECT_EQ(name.find(".~"), std::string::npos) << "a temporary file is left: " << name;
    }
    // The steps between the ones that write.
    if (c.flag == &CZarvicDlg::m_bPreprocessed) Press(m_dlg.m_btnFeatureIndex);
    if (c.flag == &CZarvicDlg::m_bFeaturesSelected) {
      AnswerOriginalText("test/", 1, 2);
      Press(m_dlg.m_btnOriginalText);
    }
    if (c.flag == &CZarvicDlg::m_bIntermediateDone) {
      AnswerMethod();
      Press(m_dlg.m_btnClassificationModel);
    }
  }
  EXPECT_TRUE(m_script.Messages().empty());
}

// Features that could not be written leave the result folder's vectors
// behind those the window holds: classification waits for a selection that
// succeeds, also when the texts to classify were processed again since.
TEST_F(MainDialogTest, AFailedFeatureSelectionKeepsClassificationFromRunning) {
  Train();
  ClassifyTestCorpus();
  ASSERT_TRUE(m_dlg.m_bClassified);
  // "fsinfo.dat", written by the method's confirmation, follows every new
  // selection; a folder in its place cannot be replaced.
  std::filesystem::remove(m_temp.Folder() + "model/fsinfo.dat");
  m_temp.MakeFolder("model/fsinfo.dat");
  AnswerFeatureSelection(0, 2);
  Press(m_dlg.m_btnFeatureSelection);
  ExpectOnlyMessage("特征选择失败！", "训练");
  EXPECT_FALSE(m_dlg.m_bFeaturesSelected);
  Press(m_dlg.m_btnIntermediate);
  EXPECT_TRUE(m_dlg.m_bIntermediateDone);
  Press(m_dlg.m_btnTextClassification);
  ExpectOnlyMessage("请先进行特征选择！", "步骤");
  EXPECT_FALSE(m_dlg.m_bClassified);
}

TEST_F(MainDialogTest, AClassificationThatFailsWithdrawsItsResults) {
  Train();
  ClassifyTestCorpus();
  ASSERT_TRUE(m_dlg.m_bClassified);
  // The result folder removed: "params.dat" no longer reads and "result.dat"
  // cannot be written, so neither this run's results nor the last run's may
  // reach the views.
  std::filesystem::remove_all(m_temp.Folder() + "model");
  Press(m_dlg.m_btnTextClassification);
  ExpectOnlyMessage("文本分类失败！", "分类");
  EXPECT_FALSE(m_dlg.m_bClassified);
  Press(m_dlg.m_btnClassificationResult);
  ExpectOnlyMessage("请先进行文本分类！", "步骤");
  EXPECT_FALSE(m_temp.Exists("model/result.dat"));
}

TEST_F(MainDialogTest, TextsToClassifyOfNoTrainingCategoryFailIntermediateProcessing) {
  m_temp.WriteFile("other/news/n.seg", "ball:1\n");
  Train();
  AnswerOriginalText("other/", 1, 1);  // the dialog counts the document
  Press(m_dlg.m_btnOriginalText);
  Press(m_dlg.m_btnIntermediate);
  ExpectMessages({{"原始文本预处理失败！", "预处理"}, {"有1篇测试文档的类别在训练文本中不存在，未被处理。", "预处理"}});
  EXPECT_FALSE(m_dlg.m_bIntermediateDone);
  AnswerMethod();
  Press(m_dlg.m_btnClassificationModel);
  Press(m_dlg.m_btnTextClassification);
  ExpectOnlyMessage("请先进行中间处理！", "步骤");
  EXPECT_FALSE(m_temp.Exists("model/result.dat"));
}

TEST_F(MainDialogTest, RawTextThatCannotBeSegmentedWholeFailsPreprocessingWithItsMessage) {
  if (!std::filesystem::exists(std::string(ZARVIC_DATA_PARENT) + "/data/coreDict.dct"))
    GTEST_SKIP() << "no data folder in " << ZARVIC_DATA_PARENT;
  SetStartupDir(ZARVIC_DATA_PARENT);
  std::string words;
  for (int i = 0; i < 3000; ++i) words += "w" + std::to_string(i) + " ";
  m_temp.WriteFile("raw/sport/big.txt", words);
  m_temp.WriteFile("raw/economy/small.txt", "market bank");
  AnswerTrainingText(0, "raw/", "model/", 2);
  Press(m_dlg.m_btnTrainingText);
  {
    CFileSizeLimit full(8192);  // the word list of big.txt does not fit
    ASSERT_TRUE(full.IsSet());
    Press(m_dlg.m_btnPreprocess);
  }
  ExpectOnlyMessage("训练文本预处理失败！", "预处理");
  EXPECT_FALSE(m_dlg.m_bPreprocessed);
  EXPECT_EQ(m_temp.Names("raw/sport"), std::vector<std::string>{"big.txt"});
  Press(m_dlg.m_btnFeatureIndex);
  ExpectOnlyMessage("请先进行预处理！", "步骤");
  // With room again the same step succeeds.
  Press(m_dlg.m_btnPreprocess);
  EXPECT_TRUE(m_script.Messages().empty());
  EXPECT_TRUE(m_dlg.m_bPreprocessed);
  EXPECT_EQ(m_temp.Names("raw/sport"), (std::vector<std::string>{"big.seg", "big.txt"}));
}

TEST_F(MainDialogTest, DocumentsLeftOutAreToldOnceByTheStepThatLeftThemOut) {
  // Names GBK cannot hold: a document, a category folder, a test document
  // (U+1F600 and U+1F601 have no GBK form).
  m_temp.WriteFile("train/sport/\xF0\x9F\x98\x80.seg", "ball:1\n");
  m_temp.WriteFile("train/\xF0\x9F\x98\x81/x.seg", "ball:1\n");
  m_temp.WriteFile("test/sport/\xF0\x9F\x98\x80.seg", "ball:1\n");
  // Test documents of categories the training lacks.
  m_temp.WriteFile("test/news/n1.seg", "ball:1\n");
  m_temp.WriteFile("test/news/n2.seg", "bank:1\n");
  AnswerTrainingText();
  Press(m_dlg.m_btnTrainingText);
  Press(m_dlg.m_btnPreprocess);
  ExpectOnlyMessage("有2个文件或文件夹的名称无法用GBK编码表示，未被处理。", "预处理");
  ASSERT_TRUE(m_dlg.m_bPreprocessed);
  EXPECT_EQ(m_dlg.GetClassList()[1].nDocCount, 2u);  // the counts stay those of the documents read
  Press(m_dlg.m_btnFeatureIndex);
  AnswerFeatureSelection(0, 4);
  Press(m_dlg.m_btnFeatureSelection);
  EXPECT_TRUE(m_script.Messages().empty());

  AnswerOriginalText("test/", 1, 5);
  Press(m_dlg.m_btnOriginalText);
  Press(m_dlg.m_btnIntermediate);
  ExpectMessages({{"有1个文件或文件夹的名称无法用GBK编码表示，未被处理。\n"
                   "有2篇测试文档的类别在训练文本中不存在，未被处理。",
                   "预处理"}});
  EXPECT_TRUE(m_dlg.m_bIntermediateDone);
  EXPECT_EQ(m_dlg.GetResultList().size(), 2u);
  // Unlabelled documents leave none out here: no word.
  AnswerOriginalText("example/", 2, 2);
  Press(m_dlg.m_btnOriginalText);
  Press(m_dlg.m_btnIntermediate);
  EXPECT_TRUE(m_script.Messages().empty());
}

TEST_F(MainDialogTest, CategoryFoldersThatCannotBeListedAreToldWithTheOtherDocumentsLeftOut) {
  // Folders "cc...c" so deep that they cannot be listed, whoever runs the
  // test: a category of the training texts and one of the test corpus.
  const CUnlistableFolder training(m_temp, "deeptrain");
  const CUnlistableFolder test(m_temp, "deeptest");
  ASSERT_TRUE(training.IsMade());
  ASSERT_TRUE(test.IsMade());
  m_temp.WriteFile(training.Parent() + "/sport/a.seg", "ball:3\nteam:1\n");
  m_temp.WriteFile(training.Parent() + "/sport/b.seg", "goal:1\nball:1\n");
  m_temp.WriteFile(training.Parent() + "/sport/\xF0\x9F\x98\x80.seg", "ball:1\n");  // no GBK form
  m_temp.WriteFile(test.Parent() + "/sport/e.seg", "ball:2\n");
  const std::string trainingFolder = training.Parent() + "/";
  AnswerTrainingText(1, trainingFolder.c_str(), "model/", 2);  // the dialog counts 2 documents
  Press(m_dlg.m_btnTrainingText);
  Press(m_dlg.m_btnPreprocess);
  ExpectMessages({{"有1个文件或文件夹的名称无法用GBK编码表示，未被处理。\n"
                   "有1个类别目录无法读取，其中的文档未被处理。",
                   "预处理"}});
  ASSERT_TRUE(m_dlg.m_bPreprocessed);
  ASSERT_EQ(m_dlg.GetClassList().size(), 2u);  // the category stays, without documents
  EXPECT_EQ(m_dlg.GetClassList()[0].strName, training.Name());
  EXPECT_EQ(m_dlg.GetClassList()[0].nDocCount, 0u);
  EXPECT_EQ(m_dlg.GetClassList()[1].nDocCount, 2u);
  Press(m_dlg.m_btnFeatureIndex);
  AnswerFeatureSelection(0, 2);
  Press(m_dlg.m_btnFeatureSelection);
  EXPECT_TRUE(m_script.Messages().empty());

  const std::string testFolder = test.Parent() + "/";
  AnswerOriginalText(testFolder.c_str(), 1, 1);
  Press(m_dlg.m_btnOriginalText);
  Press(m_dlg.m_btnIntermediate);
  ExpectOnlyMessage("有1个类别目录无法读取，其中的文档未被处理。", "预处理");
  EXPECT_TRUE(m_dlg.m_bIntermediateDone);
  EXPECT_EQ(m_dlg.GetResultList().size(), 1u);
  // A test corpus without a folder "cc...c" has no documents of it, and
  // none it could not read: only its folder "economy" is told.
  AnswerOriginalText("test/", 1, 2);
  Press(m_dlg.m_btnOriginalText);
  Press(m_dlg.m_btnIntermediate);
  ExpectOnlyMessage("有1篇测试文档的类别在训练文本中不存在，未被处理。", "预处理");
  EXPECT_TRUE(m_dlg.m_bIntermediateDone);
}

TEST_F(MainDialogTest, RawTextThatCannotBeGbkTextIsToldAndTheCorpusIsTrainedAsListed) {
  if (!std::filesystem::exists(std::string(ZARVIC_DATA_PARENT) + "/data/coreDict.dct"))
    GTEST_SKIP() << "no data folder in " << ZARVIC_DATA_PARENT;
  SetStartupDir(ZARVIC_DATA_PARENT);
  const std::string sport = "\xD7\xE3\xC7\xF2\xB1\xC8\xC8\xFC";  // 足球比赛 in GBK
  const std::string economy = "\xCA\xD0\xB3\xA1\xBC\xDB\xB8\xF1";  // 市场价格 in GBK
  m_temp.WriteFile("raw/sport/a.txt", sport);
  m_temp.WriteFile("raw/sport/u.txt", "足球比赛");            // UTF-8
  m_temp.WriteFile("raw/sport/z.txt", std::string("ab\0cd", 5));  // a NUL byte
  m_temp.WriteFile("raw/economy/b.txt", economy);
  m_temp.WriteFile("raw/economy/evil\nx.txt", economy);  // a line end in its name
  AnswerTrainingText(0, "raw/", "model/", 5);             // the dialog counted 2 categories
  Press(m_dlg.m_btnTrainingText);
  m_temp.WriteFile("raw/added/c.txt", sport);  // a category folder added since
  Press(m_dlg.m_btnPreprocess);
  ExpectMessages({{"有1个文件或文件夹的名称无法用GBK编码表示，未被处理。\n"
                   "有2篇文档不是GBK编码的文本，未被处理。",
                   "预处理"}});
  ASSERT_TRUE(m_dlg.m_bPreprocessed);
  ASSERT_EQ(m_dlg.GetClassList().size(), 3u);
  EXPECT_EQ(m_dlg.m_classifier.m_nClassCount, 3u);
  EXPECT_EQ(m_dlg.m_classifier.m_nTrainingDocs, 3u);
  EXPECT_FALSE(m_temp.Exists("raw/sport/u.seg"));
  EXPECT_FALSE(m_temp.Exists("raw/sport/z.seg"));

  m_temp.WriteFile("rawtest/u.txt", "市场价格");  // UTF-8
  m_temp.WriteFile("rawtest/b.txt", economy);
  AnswerOriginalText("rawtest/", 2, 2, 0);
  Press(m_dlg.m_btnOriginalText);
  Press(m_dlg.m_btnIntermediate);
  ExpectOnlyMessage("有1篇文档不是GBK编码的文本，未被处理。", "预处理");
  EXPECT_TRUE(m_dlg.m_bIntermediateDone);
  ASSERT_EQ(m_dlg.GetResultList().size(), 1u);
  EXPECT_EQ(m_dlg.GetResultList()[0].strFileName, "b.txt");
}

TEST_F(MainDialogTest, EachPipelineKeepsTheFormatOfItsOwnTexts) {
  SetStartupDir(Folder("nodata"));  // raw text would need the segmenter's data
  AnswerTrainingText(1);
  Press(m_dlg.m_btnTrainingText);
  // Raw texts to classify chosen before the segmented training texts are preprocessed.
  m_temp.WriteFile("raw/r.txt", "\xCC\xE5\xD3\xFD");
  AnswerOriginalText("raw/", 2, 1, 0);
  Press(m_dlg.m_btnOriginalText);
  Press(m_dlg.m_btnPreprocess);
  EXPECT_TRUE(m_script.Messages().empty());
  ASSERT_TRUE(m_dlg.m_bPreprocessed);
  EXPECT_EQ(m_dlg.GetClassList()[1].nDocCount, 2u);
  // The texts to classify are still raw text: without data they fail.
  Press(m_dlg.m_btnIntermediate);
  ExpectOnlyMessage("原始文本预处理失败！", "预处理");
}

TEST_F(MainDialogTest, AClickMadeDuringAStepIsDroppedNotRunAfterIt) {
  AnswerTrainingText();
  Press(m_dlg.m_btnTrainingText);
  // A click on 原始文本 that reaches the window while preprocessing works:
  // its dialog opens neither during the step nor after it.
  uikit::QueueClick(*m_dlg.m_btnOriginalText);
  Press(m_dlg.m_btnPreprocess);
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_dlg.m_bPreprocessed);
  EXPECT_FALSE(m_dlg.m_bOriginalTextSet);

  // After the step the window takes clicks again.
  uikit::QueueClick(*m_dlg.m_btnFeatureIndex);
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_dlg.m_bFeatureIndexBuilt);
}

TEST_F(MainDialogTest, WindowKeepsItsLookKeysAndAboutBox) {
  EXPECT_EQ(m_dlg.windowTitle(), QStringLiteral("Zarvic"));
  const struct {
    CPictureButton* button;
    int nId;
    const char* label;
    const char* title;
  } buttons[] = {
      {m_dlg.m_btnTrainingText, CZarvicDlg::kIdTrainingText, "训练文本", "训练文本"},
      {m_dlg.m_btnFeatureIndex, CZarvicDlg::kIdFeatureIndex, "特征表示", "特征索引"},
      {m_dlg.m_btnClassificationEvaluation, CZarvicDlg::kIdClassificationEvaluation, "分类评测", "分类评测"},
  };
  for (const auto& b : buttons) {
    EXPECT_EQ(b.button->objectName(), QStringLiteral("id%1").arg(b.nId));
    EXPECT_EQ(b.button->text(), Utf8(b.label));
    EXPECT_TRUE(b.button->IsTransparent());
    EXPECT_TRUE(m_dlg.m_tooltip.ToolText(b.button)
                    .startsWith(Utf8("<b><ct=0x0000FF><al_c>") + Utf8(b.title) + Utf8("</b><br><ct=0x00AA00><hr=100%></ct><br>")));
  }
  EXPECT_EQ(m_dlg.m_tooltip.ToolText(m_dlg.m_btnPreprocess),
            Utf8("<b><ct=0x0000FF><al_c>预处理</b><br><ct=0x00AA00><hr=100%></ct><br>对训练文档进行分词、去除<br>"
                 "停用词等或者进行文档拷贝"));

  for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
    QTest::keyClick(&m_dlg, Qt::Key(key));
    EXPECT_TRUE(m_dlg.isVisible()) << key;
  }

  QString aboutTitle;
  m_script.AnswerDialog<CAboutDlg>([&](CAboutDlg& about) {
    aboutTitle = about.windowTitle();
    return int(QDialog::Accepted);
  });
  m_dlg.OnSysCommand(CZarvicDlg::kAboutCommand | 0x3);  // the low four bits do not count
  EXPECT_EQ(aboutTitle, Utf8("关于 Zarvic"));
  m_dlg.OnSysCommand(0xF060);  // any other command opens nothing

  m_dlg.reject();  // the close box
  EXPECT_FALSE(m_dlg.isVisible());
}

// Two windows on one result folder, as two windows on one training folder
// propose the same "model": the second is refused it, for a new corpus
// and for a load, names no result folder and writes nothing there, until
// the first chooses another folder (a failed load included).
TEST_F(MainDialogTest, ASecondWindowIsRefusedTheResultFolderOfTheFirst) {
  Train();
  ClassifyTestCorpus();
  ASSERT_TRUE(m_dlg.m_bClassified);
  m_script.ClearMessages();
  // The names and bytes of the files of the first window's folder.
  auto modelFiles = [this] {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : m_temp.Names("model")) files.emplace_back(name, m_temp.ReadFile("model/" + name));
    return files;
  };
  const auto before = modelFiles();

  CZarvicDlg second;
  second.show();
  // 读取已有分类器 of `folder` in `window`.
  auto load = [this](CZarvicDlg& window, const char* folder) {
    m_script.AnswerDialog<CDlgTT>([this, folder](CDlgTT& dlg) {
      dlg.m_bReadClassifier = 1;
      dlg.m_bModelChosen = true;
      dlg.m_strModelFolder = Folder(folder);
      return int(QDialog::Accepted);
    });
    Press(window.m_btnTrainingText);
  };
  auto expectRefused = [&](const char* caption) {
    ASSERT_EQ(m_script.Messages().size(), 1u) << caption;
    const uikit::MessageCall& message = m_script.Messages().front();
    EXPECT_EQ(message.strText, Utf8("训练结果目录正被另一个程序使用！"));
    EXPECT_EQ(message.strCaption, Utf8(caption));
    EXPECT_EQ(message.icon, uikit::BoxIcon::Exclamation);
    EXPECT_EQ(message.pOwner, &second);
    m_script.ClearMessages();
    EXPECT_EQ(Flags(second), kNone) << caption;
    EXPECT_EQ(second.GetResultFolder(), "") << caption;
    // No step of the second window reaches the folder: the method dialog,
    // which writes into it, does not open (the script would fail the test).
    for (CPictureButton* button : {second.m_btnPreprocess, second.m_btnClassificationModel}) {
      Press(button);
      ASSERT_EQ(m_script.Messages().size(), 1u) << caption;
      EXPECT_EQ(m_script.Messages().front().strText, Utf8("请先进行训练文本设置！"));
      m_script.ClearMessages();
    }
  };
  AnswerTrainingText();
  Press(second.m_btnTrainingText);
  expectRefused("训练");
  load(second, "model/");
  expectRefused("模型");
  EXPECT_EQ(modelFiles(), before) << "nothing written into the first window's folder";
  EXPECT_EQ(m_dlg.GetResultFolder(), Folder("model/"));

  // The first window's failed load holds its folder and lets "model" go.
  load(m_dlg, "nodata/");
  ExpectOnlyMessage("读取分类模型失败！", "模型");
  AnswerTrainingText(1, "train/", "nodata/");
  Press(second.m_btnTrainingText);
  expectRefused("训练");
  load(second, "model/");
  EXPECT_TRUE(m_script.Messages().empty());
  EXPECT_TRUE(second.m_bModelLoaded);
  EXPECT_EQ(second.GetResultFolder(), Folder("model/"));

  // Another choice of the first window lets "nodata" go in turn.
  m_temp.MakeFolder("other");
  AnswerTrainingText(1, "train/", "other/");
  Press(m_dlg.m_btnTrainingText);
  EXPECT_TRUE(m_script.Messages().empty());
  AnswerTrainingText(1, "train/", "nodata/");
  Press(second.m_btnTrainingText);
  EXPECT_TRUE(m_script.Messages().empty());
  EXPECT_TRUE(second.m_bTrainingTextSet);
  EXPECT_EQ(second.GetResultFolder(), Folder("nodata/"));
}

// The vector file of the texts to classify goes into the result folder: a
// window without one, fresh or refused its folder, refuses 中间处理 rather
// than writing "test.dat" or "example.dat" where the program was started.
TEST_F(MainDialogTest, IntermediateProcessingNeedsAResultFolder) {
  Train();
  m_temp.MakeFolder("started");
  struct CStartedIn {
    explicit CStartedIn(const std::string& folder) { std::filesystem::current_path(folder); }
    ~CStartedIn() { std::filesystem::current_path(previous); }
    const std::filesystem::path previous = std::filesystem::current_path();
  } startedIn(Folder("started"));
  CZarvicDlg second;
  second.show();
  const struct {
    const char* folder;
    int nMode;
  } texts[] = {{"test/", 1}, {"example/", 2}};
  auto expectIntermediateRefused = [&](const char* when) {
    for (const auto& t : texts) {
      AnswerOriginalText(t.folder, t.nMode, 2);
      Press(second.m_btnOriginalText);
      Press(second.m_btnIntermediate);
      ASSERT_EQ(m_script.Messages().size(), 1u) << when << t.folder;
      EXPECT_EQ(m_script.Messages().front().strText, Utf8("请先进行训练文本设置！")) << when << t.folder;
      m_script.ClearMessages();
      EXPECT_FALSE(second.m_bIntermediateDone) << when << t.folder;
    }
  };
  expectIntermediateRefused("fresh window, ");
  AnswerTrainingText();
  Press(second.m_btnTrainingText);
  ASSERT_EQ(m_script.Messages().size(), 1u);
  m_script.ClearMessages();
  expectIntermediateRefused("folder refused, ");
  EXPECT_TRUE(m_temp.Names("started").empty());
}
