// The whole road of one training and classification in the main window, with
// every settings dialog driven through its own controls as a user does: on a
// corpus of segmented documents, with both classifier forms, and then again
// from the result folder loaded as an existing classifier.
#include <QComboBox>
#include <QSlider>
#include <filesystem>
#include <optional>

#include "DialogTest.h"
#include "DlgCE.h"
#include "DlgCM.h"
#include "DlgCR.h"
#include "DlgFS.h"
#include "DlgFT.h"
#include "DlgTT.h"
#include "ZarvicDlg.h"
#include "evaluation/EvaluationWorkbook.h"
#include "platform/TextFile.h"
#include "uikit/ListView.h"

namespace {

class RoadTest : public DialogTest {
 public:
  RoadTest() {
    m_dir.WriteFile("语料/训练/体育/a.seg", "足球:2\n球队:1\n比赛:3\n");
    m_dir.WriteFile("语料/训练/体育/b.seg", "球队:2\n比赛:1\n进球:1\n");
    m_dir.WriteFile("语料/训练/经济/c.seg", "市场:2\n价格:1\n银行:2\n");
    m_dir.WriteFile("语料/训练/经济/d.seg", "银行:1\n市场:1\n股票:3\n");
    m_dir.WriteFile("语料/测试/体育/e.seg", "比赛:2\n进球:1\n");
    m_dir.WriteFile("语料/测试/经济/f.seg", "价格:2\n股票:1\n");
  }
  void TearDown() override {
    EXPECT_TRUE(m_script.Problems().empty()) << m_script.Problems().front();
    EXPECT_EQ(m_script.PendingAnswers(), 0u);
    EXPECT_TRUE(m_script.Messages().empty()) << m_script.MessageTexts().front().toStdString();
  }

  // Queues `drive` for the next `Dialog`: the dialog opens, is driven, and
  // answers with how it ended.
  template <class Dialog>
  void Drive(std::function<void(Dialog&)> drive) {
    m_script.AnswerDialog<Dialog>([drive](Dialog& dlg) {
      Open(dlg);
      drive(dlg);
      return dlg.result();
    });
  }
  void Press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  void ChooseTrainingText() {
    Drive<CDlgTT>([this](CDlgTT& dlg) {
      ClickId(dlg, CDlgTT::kIdSegmented);
      m_script.AnswerFolder(Picked(Path("语料/训练/")));
      ClickId(dlg, CDlgTT::kIdBrowseTraining);
      ClickId(dlg, CDlgTT::kIdOk);
    });
  }
  // Information gain with 4 features, or the method radio `nRadio` with `dimension`.
  void ChooseFeatures(int nRadio = CDlgFS::kIdInformationGain, const char* dimension = "4") {
    Drive<CDlgFS>([nRadio, dimension](CDlgFS& dlg) {
      ClickId(dlg, nRadio);
      Type(dlg, CDlgFS::kIdDimension, QString::fromUtf8(dimension));
      ClickId(dlg, CDlgFS::kIdOk);
    });
  }
  void ChooseTestCorpus() {
    Drive<CDlgFT>([this](CDlgFT& dlg) {
      ClickId(dlg, CDlgFT::kIdTest);
      ClickId(dlg, CDlgFT::kIdSegmented);
      m_script.AnswerFolder(Picked(Path("语料/测试/")));
      ClickId(dlg, CDlgFT::kIdBrowse);
      ClickId(dlg, CDlgFT::kIdOk);
    });
  }
  void ChooseKnn() {
    Drive<CDlgCM>([](CDlgCM& dlg) {
      Child<QSlider>(dlg, CDlgCM::kIdNeighbours)->setValue(3);
      ClickId(dlg, CDlgCM::kIdManhattan);
      ClickId(dlg, CDlgCM::kIdOk);
    });
  }
  // The radial-basis kernel with the g typed as `gamma`.
  void ChooseRadialBasis(const QString& gamma) {
    Drive<CDlgCM>([gamma](CDlgCM& dlg) {
      ClickId(dlg, CDlgCM::kIdSvm);
      Child<QComboBox>(dlg, CDlgCM::kIdKernel)->setCurrentIndex(2);
      Type(dlg, CDlgCM::kIdGamma, gamma);
      ClickId(dlg, CDlgCM::kIdOk);
    });
  }
  void ChooseSvm() { ChooseRadialBasis(QStringLiteral("0.5")); }
  // g = -1, which the dialog accepts as it accepts every number.
  void ChooseSvmGammaMinusOne() { ChooseRadialBasis(QStringLiteral("-1")); }
  void ChooseLinearSvm() {
    Drive<CDlgCM>([](CDlgCM& dlg) {
      ClickId(dlg, CDlgCM::kIdSvm);
      ClickId(dlg, CDlgCM::kIdOk);
    });
  }
  // Chooses the training texts and runs the training steps up to the features.
  void TrainingSteps(CZarvicDlg& main) {
    ChooseTrainingText();
    Press(main.m_btnTrainingText);
    Press(main.m_btnPreprocess);
    Press(main.m_btnFeatureIndex);
    ChooseFeatures();
    Press(main.m_btnFeatureSelection);
  }
  // Chooses the test corpus, processes it, confirms the method that
  // `chooseMethod` sets (choosing texts asks for it again) and classifies.
  void ClassifyTestCorpus(CZarvicDlg& main, void (RoadTest::*chooseMethod)()) {
    ChooseTestCorpus();
    Press(main.m_btnOriginalText);
    Press(main.m_btnIntermediate);
    (this->*chooseMethod)();
    Press(main.m_btnClassificationModel);
    EXPECT_TRUE(main.m_bMethodSet);
    Press(main.m_btnTextClassification);
  }
  std::string Model(const char* name) const { return m_dir.ReadFile(std::string("语料/model/") + name); }
  // The two model files of the default linear kernel in a fresh window;
  // none when its classification fails.
  std::vector<std::string> FreshLinearModels() {
    CZarvicDlg main;
    main.show();
    TrainingSteps(main);
    ClassifyTestCorpus(main, &RoadTest::ChooseLinearSvm);
    if (!main.m_bClassified) return {};
    return {Model("model1.mdl"), Model("model2.mdl")};
  }
  // The lines of the result folder's file `name`.
  std::vector<std::string> ModelLines(const char* name) const {
    CTextFileReader reader;
    std::vector<std::string> lines;
    if (!reader.Open(Path(std::string("语料/model/") + name))) return lines;
    for (std::string line; reader.ReadLine(line);) lines.push_back(line);
    return lines;
  }
  size_t ResultLines() const { return ModelLines("result.dat").size(); }
  // The label of every line of the vector file `name`.
  std::string Labels(const char* name) const {
    std::string labels;
    for (const std::string& line : ModelLines(name)) labels += line.substr(0, line.find(' ')) + ";";
    return labels;
  }
};

}  // namespace

TEST_F(RoadTest, TrainAndClassifyWithBothClassifiersThenLoadTheClassifier) {
  {
    CZarvicDlg main;
    main.show();
    ChooseTrainingText();
    Press(main.m_btnTrainingText);
    EXPECT_EQ(main.m_classifier.m_strTrainingFolder, Path("语料/训练/"));
    EXPECT_EQ(main.m_classifier.m_strResultFolder, Path("语料/model/"));
    EXPECT_EQ(main.m_classifier.m_nTextFormat, 1);
    EXPECT_EQ(main.m_classifier.m_nClassCount, 2u);
    EXPECT_EQ(main.m_classifier.m_nTrainingDocs, 4u);
    Press(main.m_btnPreprocess);
    Press(main.m_btnFeatureIndex);
    ChooseFeatures();
    Press(main.m_btnFeatureSelection);
    ASSERT_TRUE(main.m_bFeaturesSelected);
    EXPECT_EQ(main.m_classifier.m_nFSMethod, 1);

    ClassifyTestCorpus(main, &RoadTest::ChooseKnn);
    EXPECT_EQ(Model("params.dat"), "KNN # Classifier\r\n3 # Neighbor\r\n1 # Similarity\r\n");
    const std::string fsinfo = "IG # FSMode\r\n" + std::to_string(main.m_classifier.m_nOldDimension) +
                               " # Old Dimensionality\r\n4 # New Dimensionality\r\n";
    EXPECT_EQ(Model("fsinfo.dat"), fsinfo);
    EXPECT_EQ(main.m_classifier.m_nVectorMode, 1);
    EXPECT_EQ(main.m_classifier.m_nOriginalDocs, 2u);
    EXPECT_TRUE(main.m_bClassified);
    EXPECT_EQ(ResultLines(), 2u);

    ClassifyTestCorpus(main, &RoadTest::ChooseSvm);
    EXPECT_EQ(Model("params.dat"),
              "SVM # Classifier\r\n1 # Biased Hyperplane\r\n2 # Kernel Type\r\n0.001000 # Epsion\r\n"
              "1 # Kernel Parameter -d\r\n0.500000 # Kernel Parameter -g\r\n1.000000 # Kernel Parameter -s\r\n"
              "0.000000 # Kernel Parameter -c\r\n");
    EXPECT_TRUE(main.m_bClassified);
    EXPECT_EQ(ResultLines(), 2u);
  }

  // A new window loads the result folder as an existing classifier.
  CZarvicDlg main;
  main.show();
  Drive<CDlgTT>([this](CDlgTT& dlg) {
    ClickId(dlg, CDlgTT::kIdReadClassifier);
    m_script.AnswerFolder(Picked(Path("语料/model/")));
    ClickId(dlg, CDlgTT::kIdBrowseModel);
    ClickId(dlg, CDlgTT::kIdOk);
  });
  Press(main.m_btnTrainingText);
  ASSERT_TRUE(main.m_bModelLoaded);
  EXPECT_EQ(main.m_classifier.m_nFSMethod, 1);
  EXPECT_EQ(main.m_classifier.m_vecClasses.size(), 2u);
  ClassifyTestCorpus(main, &RoadTest::ChooseKnn);
  EXPECT_TRUE(main.m_bClassified);
  EXPECT_EQ(ResultLines(), 2u);
}

// In one window: a kernel setting that gives no finite value fails its own
// classification, says why in one message and writes no model; the default
// linear kernel after it writes the model files of a fresh window.
TEST_F(RoadTest, AKernelThatGivesNoFiniteValueFailsOnlyItsOwnRun) {
  const std::vector<std::string> fresh = FreshLinearModels();
  ASSERT_EQ(fresh.size(), 2u);
  for (const char* name : {"model1.mdl", "model2.mdl"}) std::filesystem::remove(m_dir.Folder() + "语料/model/" + name);

  CZarvicDlg main;
  main.show();
  TrainingSteps(main);
  ClassifyTestCorpus(main, &RoadTest::ChooseSvmGammaMinusOne);
  ASSERT_EQ(m_script.Messages().size(), 1u);
  EXPECT_EQ(m_script.Messages()[0].strText, U("文本分类失败：核函数参数不能给出有限的数值！"));
  EXPECT_EQ(m_script.Messages()[0].strCaption, U("分类"));
  EXPECT_EQ(m_script.Messages()[0].icon, uikit::BoxIcon::Exclamation);
  m_script.ClearMessages();
  EXPECT_FALSE(main.m_bClassified);
  EXPECT_FALSE(m_dir.Exists("语料/model/model1.mdl"));

  ClassifyTestCorpus(main, &RoadTest::ChooseLinearSvm);
  ASSERT_TRUE(main.m_bClassified);
  EXPECT_EQ(Model("model1.mdl"), fresh[0]);
  EXPECT_EQ(Model("model2.mdl"), fresh[1]);
}

// The road with the polynomial kernel of the degree and scale typed in the
// method dialog.
class KernelRoadTest : public RoadTest {
 public:
  void ClassifyWithPolynomial(CZarvicDlg& main, const char* degree, const char* scale) {
    ChooseTestCorpus();
    Press(main.m_btnOriginalText);
    Press(main.m_btnIntermediate);
    Drive<CDlgCM>([degree, scale](CDlgCM& dlg) {
      ClickId(dlg, CDlgCM::kIdSvm);
      Child<QComboBox>(dlg, CDlgCM::kIdKernel)->setCurrentIndex(1);
      Type(dlg, CDlgCM::kIdDegree, QString::fromUtf8(degree));
      Type(dlg, CDlgCM::kIdCoefS, QString::fromUtf8(scale));
      ClickId(dlg, CDlgCM::kIdOk);
    });
    Press(main.m_btnClassificationModel);
    Press(main.m_btnTextClassification);
  }
};

// In one window: a polynomial kernel that overflows (d = 20, s = 100) and
// one that stays finite but trains no support vector (d = 4, s = 1e4) each
// fail their classification with their own message and write no model; the
// default kernel after them writes the model files of a fresh window.
TEST_F(KernelRoadTest, AKernelThatOverflowsOrTrainsNoModelFailsOnlyItsOwnRun) {
  const std::vector<std::string> fresh = FreshLinearModels();
  ASSERT_EQ(fresh.size(), 2u);
  struct Case {
    const char* degree;
    const char* scale;
    const char* message;
  } const cases[] = {
      {"20", "100", "文本分类失败：核函数参数不能给出有限的数值！"},
      {"4", "10000", "文本分类失败：核函数参数不能训练出分类模型！"},
  };
  for (const Case& c : cases) {
    for (const char* name : {"model1.mdl", "model2.mdl"})
      std::filesystem::remove(m_dir.Folder() + "语料/model/" + name);
    CZarvicDlg main;
    main.show();
    TrainingSteps(main);
    ClassifyWithPolynomial(main, c.degree, c.scale);
    ASSERT_EQ(m_script.Messages().size(), 1u) << c.degree;
    EXPECT_EQ(m_script.Messages()[0].strText, U(c.message));
    EXPECT_EQ(m_script.Messages()[0].strCaption, U("分类"));
    EXPECT_EQ(m_script.Messages()[0].icon, uikit::BoxIcon::Exclamation);
    m_script.ClearMessages();
    EXPECT_FALSE(main.m_bClassified) << c.degree;
    EXPECT_FALSE(m_dir.Exists("语料/model/model1.mdl")) << c.degree;

    ClassifyTestCorpus(main, &RoadTest::ChooseLinearSvm);
    ASSERT_TRUE(main.m_bClassified) << c.degree;
    EXPECT_EQ(Model("model1.mdl"), fresh[0]) << c.degree;
    EXPECT_EQ(Model("model2.mdl"), fresh[1]) << c.degree;
  }
}

// A method dialog whose OK could not write both files may have replaced
// "params.dat" with the choice it did not confirm: after its Cancel the
// method confirmed before no longer stands, and classification waits for a
// confirmation that succeeds.
TEST_F(RoadTest, AMethodThatCouldNotBeWrittenUnsetsTheOneConfirmedBefore) {
  CZarvicDlg main;
  main.show();
  TrainingSteps(main);
  ClassifyTestCorpus(main, &RoadTest::ChooseLinearSvm);
  ASSERT_TRUE(main.m_bClassified);
  // "fsinfo.dat" cannot be replaced by a file; "params.dat" can.
  std::filesystem::remove(m_dir.Folder() + "语料/model/fsinfo.dat");
  m_dir.MakeFolder("语料/model/fsinfo.dat");
  Drive<CDlgCM>([](CDlgCM& dlg) {
    ClickId(dlg, CDlgCM::kIdOk);  // k nearest neighbours, the default
    EXPECT_TRUE(dlg.isVisible());
    ClickId(dlg, CDlgCM::kIdCancel);
  });
  Press(main.m_btnClassificationModel);
  ASSERT_EQ(m_script.Messages().size(), 1u);
  EXPECT_EQ(m_script.Messages()[0].strText, U("分类方法设置失败！"));
  m_script.ClearMessages();
  EXPECT_EQ(ModelLines("params.dat").front(), "KNN # Classifier");
  EXPECT_FALSE(main.m_bMethodSet);
  Press(main.m_btnTextClassification);
  ASSERT_EQ(m_script.Messages().size(), 1u);
  EXPECT_EQ(m_script.Messages()[0].strText, U("请先进行分类方法设置！"));
  m_script.ClearMessages();

  // A plain Cancel keeps a method confirmed before.
  std::filesystem::remove(m_dir.Folder() + "语料/model/fsinfo.dat");
  ChooseLinearSvm();
  Press(main.m_btnClassificationModel);
  ASSERT_TRUE(main.m_bMethodSet);
  Drive<CDlgCM>([](CDlgCM& dlg) { ClickId(dlg, CDlgCM::kIdCancel); });
  Press(main.m_btnClassificationModel);
  EXPECT_TRUE(main.m_bMethodSet);
  EXPECT_TRUE(m_script.Messages().empty());
}

TEST_F(RoadTest, FeaturesSelectedAgainAfterAClassificationClassifyTheTestCorpusAgain) {
  CZarvicDlg main;
  main.show();
  TrainingSteps(main);
  ClassifyTestCorpus(main, &RoadTest::ChooseKnn);
  ASSERT_TRUE(main.m_bClassified);
  EXPECT_EQ(Labels("test.dat"), "1;2;");
  EXPECT_EQ(ResultLines(), 2u);
  const std::string oldDimension = std::to_string(main.m_classifier.m_nOldDimension) + " # Old Dimensionality\r\n";
  EXPECT_EQ(Model("fsinfo.dat"), "IG # FSMode\r\n" + oldDimension + "4 # New Dimensionality\r\n");

  // Chi-square with 3 features: "features.txt", "train.dat" and "fsinfo.dat"
  // follow; "test.dat" waits for the next intermediate processing.
  ChooseFeatures(CDlgFS::kIdChiSquare, "3");
  Press(main.m_btnFeatureSelection);
  EXPECT_EQ(ModelLines("features.txt").size(), 3u);
  EXPECT_EQ(Labels("train.dat"), "1;1;2;2;");
  EXPECT_EQ(Model("fsinfo.dat"), "CHI # FSMode\r\n" + oldDimension + "3 # New Dimensionality\r\n");
  Press(main.m_btnTextClassification);
  EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{U("请先进行中间处理！")});
  m_script.ClearMessages();
  Press(main.m_btnIntermediate);
  Press(main.m_btnTextClassification);
  ASSERT_TRUE(main.m_bClassified);

  // The test corpus again, with the new features, not the training texts.
  EXPECT_EQ(Labels("test.dat"), "1;2;");
  EXPECT_EQ(Labels("train.dat"), "1;1;2;2;");
  for (const std::string& line : ModelLines("test.dat"))
    EXPECT_EQ(line.find(" 4:"), std::string::npos) << line;  // feature 4 is no longer selected
  const std::vector<std::string> results = ModelLines("result.dat");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].rfind("f.txt 0 ", 0), 0u) << results[0];  // 经济 comes first
  EXPECT_EQ(results[1].rfind("e.txt 1 ", 0), 0u) << results[1];
  int nTestViews = 0, nEvaluations = 0;
  m_script.AnswerDialog<CDlgCR>([&nTestViews](CDlgCR& dlg) {
    // The view opens on the first category, 经济, and lists its document f.txt.
    dlg.InitDialog();
    ++nTestViews;
    EXPECT_EQ(dlg.m_listDocs->GetItemCount(), 1);
    EXPECT_EQ(dlg.m_listDocs->GetItemText(0, 1), U("f.txt"));
    EXPECT_EQ(dlg.m_listDocs->GetItemText(0, 2), U("经济"));
    return int(QDialog::Accepted);
  });
  Press(main.m_btnClassificationResult);
  m_script.AnswerDialog<CDlgCE>([&nEvaluations](CDlgCE&) {
    ++nEvaluations;
    return int(QDialog::Accepted);
  });
  Press(main.m_btnClassificationEvaluation);
  EXPECT_EQ(nTestViews, 1);
  EXPECT_EQ(nEvaluations, 1);
}

// The workbook of an evaluation describes the classification whose figures
// it holds: neither another method confirmed since, nor a confirmation whose
// OK wrote "params.dat" and then failed, nor settings files another window
// wrote, reach its sheet 总体; settings files that could not be read when
// the classification ran make 保存 fail as a missing file does.
TEST_F(RoadTest, TheWorkbookDescribesTheSettingsOfTheClassificationItEvaluates) {
  const std::string workbook = "语料/model/" + gbk::ToUtf8Lossy(evaluation::kWorkbookName);
  CZarvicDlg main;
  main.show();
  TrainingSteps(main);
  ClassifyTestCorpus(main, &RoadTest::ChooseKnn);
  ASSERT_TRUE(main.m_bClassified);
  const std::string nOld = std::to_string(main.m_classifier.m_nOldDimension);
  const evaluation::RunFiles knnRun = {"IG # FSMode\n" + nOld + " # Old Dimensionality\n4 # New Dimensionality\n",
                                       "KNN # Classifier\n3 # Neighbor\n1 # Similarity\n"};

  // The linear machine confirmed, then a radial-basis one whose "fsinfo.dat"
  // could not be written, then the feature-selection line of another window.
  ChooseLinearSvm();
  Press(main.m_btnClassificationModel);
  std::filesystem::remove(m_dir.Folder() + "语料/model/fsinfo.dat");
  m_dir.MakeFolder("语料/model/fsinfo.dat");
  Drive<CDlgCM>([](CDlgCM& dlg) {
    ClickId(dlg, CDlgCM::kIdSvm);
    Child<QComboBox>(dlg, CDlgCM::kIdKernel)->setCurrentIndex(2);
    ClickId(dlg, CDlgCM::kIdOk);
    ClickId(dlg, CDlgCM::kIdCancel);
  });
  Press(main.m_btnClassificationModel);
  EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{U("分类方法设置失败！")});
  m_script.ClearMessages();
  std::filesystem::remove(m_dir.Folder() + "语料/model/fsinfo.dat");
  m_dir.WriteFile("语料/model/fsinfo.dat", "MI # FSMode\r\n9 # Old Dimensionality\r\n2 # New Dimensionality\r\n");
  EXPECT_EQ(ModelLines("params.dat").front(), "SVM # Classifier");
  ASSERT_TRUE(main.m_bClassified) << "the views stay on the classification made";

  std::optional<std::vector<xls::Sheet>> sheets;
  Drive<CDlgCE>([&](CDlgCE& dlg) {
    ClickId(dlg, CDlgCE::kIdSave);
    sheets = evaluation::WorkbookSheets(knnRun, dlg.m_vecClasses, dlg.m_ppMatrix, dlg.m_vecScores);
  });
  Press(main.m_btnClassificationEvaluation);
  ASSERT_TRUE(sheets);
  // The same sheets give the same bytes.
  EXPECT_TRUE(m_dir.ReadFile(workbook) == xls::WorkbookBytes(*sheets)) << "总体 does not name IG and KNN";

  // A classification that found no "fsinfo.dat": its workbook cannot say
  // how its features were selected, also once the file is back.
  ChooseKnn();
  Press(main.m_btnClassificationModel);
  const std::string fsinfo = Model("fsinfo.dat");
  std::filesystem::remove(m_dir.Folder() + "语料/model/fsinfo.dat");
  Press(main.m_btnTextClassification);
  ASSERT_TRUE(main.m_bClassified);
  m_dir.WriteFile("语料/model/fsinfo.dat", fsinfo);
  Drive<CDlgCE>([](CDlgCE& dlg) { ClickId(dlg, CDlgCE::kIdSave); });
  Press(main.m_btnClassificationEvaluation);
  EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{U("分类评价保存失败！")});
  m_script.ClearMessages();
  EXPECT_TRUE(m_dir.ReadFile(workbook) == xls::WorkbookBytes(*sheets)) << "the workbook saved before is changed";
}
