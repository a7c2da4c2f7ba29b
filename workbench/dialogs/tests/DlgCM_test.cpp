/*
 * Drives the classification-method dialog headless through its control ids. A fake host supplies
 * the result folder, which is the test folder, and fixed fsinfo lines. Each test opens a fresh
 * dialog, acts on its controls, then checks the written "params.dat" and "fsinfo.dat" byte for
 * byte, along with the recorded messages, the visibility and the dialog result. The failure
 * fixtures point the host at folders where the writes fail and check that OK keeps the dialog open
 * and leaves no temporary file behind.
 */
#include "DlgCM.h"

#include <QComboBox>
#include <functional>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "DialogTest.h"
#include "engine/ResultFiles.h"
#include "testsupport/WriteFailure.h"

namespace {

// The main dialog as the classification-method dialog sees it.
class CFakeHost final : public CStepDialogHost {
 public:
  std::string GetResultFolder() const override { return m_strResultFolder; }
  std::vector<std::string> GetFSInfoLines() const override { return m_lines; }
  std::string m_strResultFolder;
  // Every successful OK must leave exactly these lines in "fsinfo.dat"; the tests compare against
  // kFSInfo, so the two must stay in step.
  std::vector<std::string> m_lines = result_files::FormatFSInfoLines(3, 1234, 50);
};

// A host that is a window too, as the main dialog is.
class CWidgetHost final : public QWidget, public CStepDialogHost {
 public:
  // Empty answers are enough because the test using this host only builds the dialog and never
  // presses OK.
  std::string GetResultFolder() const override { return {}; }
  std::vector<std::string> GetFSInfoLines() const override { return {}; }
};

const char kFSInfo[] = "RS # FSMode\r\n1234 # Old Dimensionality\r\n50 # New Dimensionality\r\n";

class DlgCMTest : public DialogTest {
 protected:
  // The result folder is the test folder itself, so "params.dat" lands where Params() reads it.
  DlgCMTest() { m_host.m_strResultFolder = m_dir.Folder(); }
  std::string Params() const { return m_dir.ReadFile("params.dat"); }
  QComboBox* Kernel(CDlgCM& dlg) { return Child<QComboBox>(dlg, CDlgCM::kIdKernel); }

  CFakeHost m_host;
};

}  // namespace

TEST_F(DlgCMTest, OpensWithTheDefaults) {
  CDlgCM dlg(&m_host);
  Open(dlg);
  EXPECT_EQ(dlg.windowTitle(), U("分类方法"));
  EXPECT_EQ(dlg.m_strResultFolder, m_dir.Folder());
  EXPECT_TRUE(Child<QRadioButton>(dlg, CDlgCM::kIdKnn)->isChecked());
  EXPECT_FALSE(Child<QRadioButton>(dlg, CDlgCM::kIdSvm)->isChecked());
  EXPECT_TRUE(Child<QRadioButton>(dlg, CDlgCM::kIdCosine)->isChecked());
  QSlider* slider = Child<QSlider>(dlg, CDlgCM::kIdNeighbours);
  EXPECT_EQ(slider->value(), 20);
  EXPECT_EQ(slider->minimum(), 1);
  EXPECT_EQ(slider->maximum(), 100);
  EXPECT_EQ(Child<QLabel>(dlg, CDlgCM::kIdNeighboursLabel)->text(), QStringLiteral("20"));
  EXPECT_TRUE(Child<QCheckBox>(dlg, CDlgCM::kIdBiased)->isChecked());
  const std::pair<int, const char*> edits[] = {{CDlgCM::kIdEpsilon, "0.001"},
                                               {CDlgCM::kIdDegree, "1"},
                                               {CDlgCM::kIdGamma, "1"},
                                               {CDlgCM::kIdCoefS, "1"},
                                               {CDlgCM::kIdCoefC, "0"}};
  for (auto [id, text] : edits) EXPECT_EQ(Child<QLineEdit>(dlg, id)->text(), QString::fromLatin1(text)) << id;
  // Only the tolerance is live at first, because kernel 0 (linear) uses none of d, g, s and c.
  EXPECT_TRUE(Child<QLineEdit>(dlg, CDlgCM::kIdEpsilon)->isEnabled());
  for (int id : {CDlgCM::kIdDegree, CDlgCM::kIdGamma, CDlgCM::kIdCoefS, CDlgCM::kIdCoefC})
    EXPECT_FALSE(Child<QLineEdit>(dlg, id)->isEnabled()) << id;
  QComboBox* kernel = Kernel(dlg);
  // The item index is the kernel number written to the file, so the order of these four items
  // matters.
  ASSERT_EQ(kernel->count(), 4);
  EXPECT_EQ(kernel->currentIndex(), 0);
  EXPECT_EQ(kernel->itemText(0), U("0:线性核"));
  EXPECT_EQ(kernel->itemText(1), U("1:多项式核(s(x*y)+c)^d"));
  EXPECT_EQ(kernel->itemText(2), U("2:径向基核exp(-g||x-t||^2)"));
  EXPECT_EQ(kernel->itemText(3), U("3:S形核tanh(s(x*y)+c)"));
}

TEST_F(DlgCMTest, MainDialogOwnsTheWindow) {
  CWidgetHost host;
  CDlgCM dlg(&host);
  // The host is a widget, so it becomes the Qt parent, and the same pointer is kept for the
  // accessors.
  EXPECT_EQ(dlg.parentWidget(), &host);
  EXPECT_EQ(dlg.m_pParent, &host);
}

TEST_F(DlgCMTest, KernelEnablesItsParameters) {
  struct Case {
    int kernel;
    bool d, g, s, c;
  };
  // Each row lists the edits its kernel uses: polynomial d, s and c; radial basis g; sigmoid s and
  // c; linear none. Kernel 0 comes last, so the loop also checks that switching back turns every
  // parameter off.
  const Case cases[] = {{1, true, false, true, true}, {2, false, true, false, false},
                        {3, false, false, true, true}, {0, false, false, false, false}};
  CDlgCM dlg(&m_host);
  Open(dlg);
  Type(dlg, CDlgCM::kIdEpsilon, QStringLiteral("x"));  // a bad tolerance stops nothing here
  for (const Case& c : cases) {
    Kernel(dlg)->setCurrentIndex(c.kernel);
    EXPECT_EQ(Child<QLineEdit>(dlg, CDlgCM::kIdDegree)->isEnabled(), c.d) << c.kernel;
    EXPECT_EQ(Child<QLineEdit>(dlg, CDlgCM::kIdGamma)->isEnabled(), c.g) << c.kernel;
    EXPECT_EQ(Child<QLineEdit>(dlg, CDlgCM::kIdCoefS)->isEnabled(), c.s) << c.kernel;
    EXPECT_EQ(Child<QLineEdit>(dlg, CDlgCM::kIdCoefC)->isEnabled(), c.c) << c.kernel;
    EXPECT_TRUE(Child<QLineEdit>(dlg, CDlgCM::kIdEpsilon)->isEnabled()) << c.kernel;
    EXPECT_TRUE(Child<QCheckBox>(dlg, CDlgCM::kIdBiased)->isEnabled()) << c.kernel;
  }
  EXPECT_TRUE(m_script.Messages().empty());
}

TEST_F(DlgCMTest, WritesTheFilesOfEachClassifierForm) {
  struct Case {
    const char* name;
    std::function<void(CDlgCM&)> choose;
    const char* params;
  };
  // Floats are written with six decimals (0.001 becomes 0.001000), while the degree, flag, kernel,
  // neighbours and similarity are plain integers, each line ending in CRLF. KNN writes three lines
  // and SVM writes eight.
  const Case cases[] = {
      {"knn defaults", [](CDlgCM&) {}, "KNN # Classifier\r\n20 # Neighbor\r\n0 # Similarity\r\n"},
      {"knn chosen",
       [](CDlgCM& dlg) {
         Child<QSlider>(dlg, CDlgCM::kIdNeighbours)->setValue(7);
         // Euclidean is similarity 2, so the file gets "2 # Similarity".
         ClickId(dlg, CDlgCM::kIdEuclidean);
       },
       "KNN # Classifier\r\n7 # Neighbor\r\n2 # Similarity\r\n"},
      {"svm defaults", [](CDlgCM& dlg) { ClickId(dlg, CDlgCM::kIdSvm); },
       "SVM # Classifier\r\n1 # Biased Hyperplane\r\n0 # Kernel Type\r\n0.001000 # Epsion\r\n"
       "1 # Kernel Parameter -d\r\n1.000000 # Kernel Parameter -g\r\n1.000000 # Kernel Parameter -s\r\n"
       "0.000000 # Kernel Parameter -c\r\n"},
      {"svm polynomial",
       [](CDlgCM& dlg) {
         ClickId(dlg, CDlgCM::kIdSvm);
         // One click unchecks the biased box, which starts checked, so the file gets 0.
         ClickId(dlg, CDlgCM::kIdBiased);
         Child<QComboBox>(dlg, CDlgCM::kIdKernel)->setCurrentIndex(1);
         Type(dlg, CDlgCM::kIdEpsilon, QStringLiteral("0.01"));
         Type(dlg, CDlgCM::kIdDegree, QStringLiteral("3"));
         Type(dlg, CDlgCM::kIdCoefS, QStringLiteral("0.5"));
         // A negative coefficient is accepted and written as -2.000000.
         Type(dlg, CDlgCM::kIdCoefC, QStringLiteral("-2"));
       },
       "SVM # Classifier\r\n0 # Biased Hyperplane\r\n1 # Kernel Type\r\n0.010000 # Epsion\r\n"
       "3 # Kernel Parameter -d\r\n1.000000 # Kernel Parameter -g\r\n0.500000 # Kernel Parameter -s\r\n"
       "-2.000000 # Kernel Parameter -c\r\n"},
  };
  for (const Case& c : cases) {
    // Every case writes into the same folder, and each OK rewrites both files, so each check sees
    // only its own case's output.
    CDlgCM dlg(&m_host);
    Open(dlg);
    c.choose(dlg);
    ClickId(dlg, CDlgCM::kIdOk);
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.name;
    EXPECT_EQ(Params(), c.params) << c.name;
    EXPECT_EQ(m_dir.ReadFile("fsinfo.dat"), kFSInfo) << c.name;
    EXPECT_TRUE(m_script.Messages().empty()) << c.name;
  }
}

TEST_F(DlgCMTest, WrittenParamsReadBackAsTheDialogShowedThem) {
  CDlgCM dlg(&m_host);
  Open(dlg);
  ClickId(dlg, CDlgCM::kIdSvm);
  Kernel(dlg)->setCurrentIndex(1);
  // 2147483647 is the largest 32-bit int and must read back unchanged.
  Type(dlg, CDlgCM::kIdDegree, QStringLiteral("2147483647"));
  Kernel(dlg)->setCurrentIndex(2);  // d is written although its edit is now off
  Type(dlg, CDlgCM::kIdGamma, QStringLiteral("0.25"));
  ClickId(dlg, CDlgCM::kIdOk);
  result_files::ClassifierParams params;
  bool bWord = false;
  ASSERT_TRUE(result_files::ReadClassifierParams(m_dir.Folder() + "params.dat", params, bWord));
  EXPECT_EQ(params.strClassifier, "SVM");
  EXPECT_EQ(params.nKernelType, 2);
  EXPECT_EQ(params.nPolyDegree, 2147483647);
  EXPECT_DOUBLE_EQ(params.dRbfGamma, 0.25);
  // The untouched tolerance, written as 0.001000, reads back as 0.001.
  EXPECT_DOUBLE_EQ(params.dEpsilon, 0.001);
}

// A value that does not parse is reported once and nothing is written, so
// cancelling afterwards leaves the files of the last confirmation.
TEST_F(DlgCMTest, BadValueWritesNothingAndCancelKeepsTheOldFiles) {
  // Marker contents that any write would replace.
  m_dir.WriteFile("params.dat", "old params");
  m_dir.WriteFile("fsinfo.dat", "old fsinfo");
  struct Case {
    int id, kernel;
    const char* text;
    const char* message;
  };
  // Each bad value goes into an edit that its kernel enables: 1.5 into the integer degree under
  // polynomial, 1e into gamma under radial basis, and an empty c under sigmoid. The tolerance is
  // live under every kernel.
  const Case cases[] = {{CDlgCM::kIdEpsilon, 0, "abc", "请输入一个数字。"},
                        {CDlgCM::kIdDegree, 1, "1.5", "请输入一个整数。"},
                        {CDlgCM::kIdGamma, 2, "1e", "请输入一个数字。"},
                        {CDlgCM::kIdCoefC, 3, "", "请输入一个数字。"}};
  for (auto [id, kernel, text, message] : cases) {
    CDlgCM dlg(&m_host);
    Open(dlg);
    ClickId(dlg, CDlgCM::kIdSvm);
    Kernel(dlg)->setCurrentIndex(kernel);
    Type(dlg, id, QString::fromLatin1(text));
    // Clearing the messages here leaves only what OK itself reports, which must be exactly one
    // message.
    m_script.ClearMessages();
    ClickId(dlg, CDlgCM::kIdOk);
    EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{QString::fromUtf8(message)}) << id;
    EXPECT_TRUE(dlg.isVisible()) << id;
    EXPECT_EQ(Params(), "old params") << id;
    ClickId(dlg, CDlgCM::kIdCancel);
    EXPECT_EQ(dlg.result(), QDialog::Rejected) << id;
  }
  EXPECT_EQ(Params(), "old params");
  EXPECT_EQ(m_dir.ReadFile("fsinfo.dat"), "old fsinfo");
}

// Moving or drawing the trackbar shows the count and reads nothing else, so
// a half-typed number never raises a message on every repaint.
TEST_F(DlgCMTest, TrackbarFollowsTheThumbWithoutValidating) {
  CDlgCM dlg(&m_host);
  Open(dlg);
  Type(dlg, CDlgCM::kIdEpsilon, QStringLiteral("0.0x"));
  QSlider* slider = Child<QSlider>(dlg, CDlgCM::kIdNeighbours);
  // Right moves the slider one step, from 20 to 21; End jumps to the maximum, 100.
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Right);
  EXPECT_EQ(Child<QLabel>(dlg, CDlgCM::kIdNeighboursLabel)->text(), QStringLiteral("21"));
  QTest::keyClick(slider, Qt::Key_End);
  EXPECT_EQ(Child<QLabel>(dlg, CDlgCM::kIdNeighboursLabel)->text(), QStringLiteral("100"));
  // Three redraws happen while the half-typed "0.0x" is still in the tolerance edit.
  for (int i = 0; i < 3; ++i) {
    slider->repaint();
    dlg.grab();
  }
  EXPECT_TRUE(m_script.Messages().empty());
  // Once the tolerance parses, OK writes the KNN form with the slider's 100 neighbours; the
  // tolerance is not part of that form.
  Type(dlg, CDlgCM::kIdEpsilon, QStringLiteral("0.5"));
  ClickId(dlg, CDlgCM::kIdOk);
  EXPECT_EQ(Params(), "KNN # Classifier\r\n100 # Neighbor\r\n0 # Similarity\r\n");
}

// A result folder that cannot take "params.dat" or "fsinfo.dat": OK says so,
// the dialog stays open with the choice made, no file under a real name is
// partial, and Cancel then leaves the method unconfirmed. The result folder
// lies below the test folder, whose "m/params.dat" holds "old params".
namespace {

class DlgCMWrites : public DlgCMTest {
 protected:
  DlgCMWrites() { m_dir.MakeFolder("m"); }

  // Points the host at the result folder `folder` below the test folder and
  // opens `dlg` on it.
  void OpenOn(CDlgCM& dlg, const char* folder) {
    // Rewritten on every open, so each case starts from "old params".
    m_dir.WriteFile("m/params.dat", "old params");
    m_host.m_strResultFolder = m_dir.Folder() + folder;
    Open(dlg);
  }

  // Presses OK while the writes fail, lets them succeed again with
  // `restore`, checks what the dialog said and left ("m/params.dat" holds
  // `params`), and cancels.
  void ExpectOkFailsAndCancelConfirmsNothing(CDlgCM& dlg, const std::function<void()>& restore, const char* params) {
    // Taken before OK, so that comparing with it afterwards catches any file left behind.
    const std::vector<std::string> names = m_dir.Names("m");
    ClickId(dlg, CDlgCM::kIdOk);
    // Writes work again before the checks and the cancel run.
    restore();
    ASSERT_EQ(m_script.Messages().size(), 1u);
    EXPECT_EQ(m_script.Messages()[0].strText, U("分类方法设置失败！"));
    EXPECT_EQ(m_script.Messages()[0].strCaption, U("模型"));
    EXPECT_EQ(m_script.Messages()[0].icon, uikit::BoxIcon::Exclamation);
    // The message box is owned by the dialog itself.
    EXPECT_EQ(m_script.Messages()[0].pOwner, &dlg);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(m_dir.ReadFile("m/params.dat"), params);
    EXPECT_EQ(m_dir.Names("m"), names) << "no temporary file is left";
    // OK must not create a result folder that is missing.
    EXPECT_FALSE(m_dir.Exists("missing"));
    ClickId(dlg, CDlgCM::kIdCancel);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
  }
};

class DlgCMWriteFailure : public DlgCMWrites, public ::testing::WithParamInterface<WriteFailure> {};

}  // namespace

TEST_P(DlgCMWriteFailure, FilesThatCannotBeWrittenAreSaidAndConfirmNothing) {
  CFailingFolder failing(GetParam(), m_dir.Folder() + "m");
  CDlgCM dlg(&m_host);
  OpenOn(dlg, "m/");
  // When Fail cannot set up this kind of failure here, the case is skipped with the reason given.
  if (!failing.Fail(10)) GTEST_SKIP() << failing.Why();
  ExpectOkFailsAndCancelConfirmsNothing(dlg, [&] { failing.Restore(); }, "old params");
}

INSTANTIATE_TEST_SUITE_P(WriteFailure, DlgCMWriteFailure, ::testing::ValuesIn(kWriteFailures), WriteFailureName);

// A result folder that is missing, or a file in its place, or a folder in
// the place of "fsinfo.dat" (written after "params.dat").
namespace {

struct FolderFailure {
  const char* name;
  const char* folder;
  std::function<void(const CTempDir&)> arrange;  // right before OK
  const char* params;                            // "m/params.dat" afterwards
};

// MissingFolder and AFileForTheFolder fail before anything reaches "m", so "m/params.dat" keeps
// "old params". AFolderForFsinfo lets "params.dat" succeed in "m/" and fails on "fsinfo.dat", so
// "m/params.dat" holds the new KNN defaults while the method stays unconfirmed.
const FolderFailure kFolderFailures[] = {
    {"MissingFolder", "missing/", [](const CTempDir&) {}, "old params"},
    {"AFileForTheFolder", "plain/", [](const CTempDir& d) { d.WriteFile("plain", "x"); }, "old params"},
    {"AFolderForFsinfo", "m/", [](const CTempDir& d) { d.MakeFolder("m/fsinfo.dat"); },
     "KNN # Classifier\r\n20 # Neighbor\r\n0 # Similarity\r\n"},
};

class DlgCMFolderFailure : public DlgCMWrites, public ::testing::WithParamInterface<FolderFailure> {};

}  // namespace

TEST_P(DlgCMFolderFailure, FilesThatCannotBeWrittenAreSaidAndConfirmNothing) {
  CDlgCM dlg(&m_host);
  OpenOn(dlg, GetParam().folder);
  GetParam().arrange(m_dir);
  ExpectOkFailsAndCancelConfirmsNothing(dlg, [] {}, GetParam().params);
}

INSTANTIATE_TEST_SUITE_P(Folder, DlgCMFolderFailure, ::testing::ValuesIn(kFolderFailures),
                         [](const ::testing::TestParamInfo<FolderFailure>& info) { return info.param.name; });

TEST_F(DlgCMTest, CancelWritesNothing) {
  CDlgCM dlg(&m_host);
  Open(dlg);
  ClickId(dlg, CDlgCM::kIdSvm);
  ClickId(dlg, CDlgCM::kIdCancel);
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  // Even after switching to SVM, Cancel must not create either file in the empty test folder.
  EXPECT_FALSE(m_dir.Exists("params.dat"));
  EXPECT_FALSE(m_dir.Exists("fsinfo.dat"));
}
