// The application object: the working directory it captures, the modal run
// of the main window and the program icon of every window.
#include "ZarvicApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <QFileDialog>
#include <QMessageBox>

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
#include "ZarvicDlg.h"
#include "platform/StartupDir.h"
#include "testsupport/TempDir.h"
#include "uikit/Prompt.h"
#include "uikit/TestApplication.h"
#include "uikit/UiScript.h"
#include "uitest/DialogDriver.h"

namespace {

// Works in `folder` (UTF-8) while the object lives.
class CWorkIn {
 public:
  explicit CWorkIn(const std::filesystem::path& folder) : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CWorkIn() { std::filesystem::current_path(m_previous); }

 private:
  std::filesystem::path m_previous;
};

}  // namespace

TEST(ZarvicApp, CapturesTheWorkingDirectoryInGbkForTheEngine) {
  CTempDir temp;
  temp.MakeFolder("工作");
  const std::string expected = temp.Folder() + "\xB9\xA4\xD7\xF7";  // 工作 in GBK
  CZarvicApp app;
  EXPECT_TRUE(app.m_strCurrentDir.empty());
  {
    CWorkIn work(std::filesystem::u8path(temp.Folder() + "工作"));
    app.CaptureCurrentDir();
  }
  EXPECT_EQ(app.m_strCurrentDir, expected);
  EXPECT_EQ(GetStartupDir(), expected);
}

TEST(ZarvicApp, WorkingDirectoryLongerThan259BytesLeavesItEmpty) {
  CTempDir temp;
  // Pad the folder so that its full path is exactly 259 bytes, then one more.
  const std::string base = temp.Folder();
  ASSERT_LT(base.size() + 2, 200u);
  const std::string fits = base + std::string(259 - base.size(), 'a');
  const std::string longer = fits + "/b";
  std::filesystem::create_directories(longer);
  CZarvicApp app;
  {
    CWorkIn work(fits);
    app.CaptureCurrentDir();
  }
  EXPECT_EQ(app.m_strCurrentDir, fits);
  {
    CWorkIn work(longer);
    app.CaptureCurrentDir();
  }
  EXPECT_TRUE(app.m_strCurrentDir.empty());
  EXPECT_TRUE(GetStartupDir().empty());
}

TEST(ZarvicApp, RunsTheMainWindowModallyAndEndsWhenItCloses) {
  uikit::TestApplication();
  CZarvicApp app;
  uikit::CUiScript script;
  bool bMainWindowSet = false;
  script.AnswerDialog<CZarvicDlg>([&](CZarvicDlg& dlg) {
    bMainWindowSet = app.m_pMainWnd == &dlg;
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(app.InitInstance());
  EXPECT_TRUE(bMainWindowSet);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_FALSE(app.m_strCurrentDir.empty());
  EXPECT_TRUE(script.Problems().empty());
  // The window kits speak Chinese, as on a Chinese desktop.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8("查找范围："));
}

TEST(ZarvicApp, EveryWindowMessageBoxAndFolderPickerCarriesTheProgramIcon) {
  uikit::TestApplication();
  const QIcon program = art::Icon(art::kProgramIcon);
  QApplication::setWindowIcon(QIcon());  // as before the program starts
  EXPECT_FALSE(SameIcon(CDlgTT().windowIcon(), program));
  CZarvicApp app;
  uikit::CUiScript script;
  // Each window built as the main window's handlers build it: the settings
  // dialogs of the training texts, the texts to classify and the feature
  // selection and the about box without a parent, the others over the main window.
  script.AnswerDialog<CZarvicDlg>([&](CZarvicDlg& main) {
    main.InitDialog();
    EXPECT_TRUE(SameIcon(main.windowIcon(), program));
    CDlgTT tt;
    CDlgFT ft;
    CDlgFS fs;
    CAboutDlg about;
    CDlgCM cm(&main);
    CDlgTP tp(&main);
    CDlgCR cr(&main);
    CDlgCRE cre(&main);
    CDlgCE ce(&main);
    for (QWidget* window : std::initializer_list<QWidget*>{&tt, &ft, &fs, &about, &cm, &tp, &cr, &cre, &ce})
      EXPECT_TRUE(SameIcon(window->windowIcon(), program)) << typeid(*window).name();
    return int(QDialog::Rejected);
  });
  app.InitInstance();
  EXPECT_TRUE(script.Problems().empty());
}

// The real message box and folder picker of a dialog without a parent, once
// the program has started.
TEST(ZarvicApp, RealMessageBoxAndFolderPickerOfAParentlessDialogCarryTheProgramIcon) {
  uikit::TestApplication();
  {
    uikit::CUiScript script;
    script.AnswerDialog<CZarvicDlg>([](CZarvicDlg&) { return int(QDialog::Rejected); });
    CZarvicApp().InitInstance();
  }
  const QIcon program = art::Icon(art::kProgramIcon);
  CDlgTT tt;
  QIcon boxIcon, pickerIcon;
  AnswerNextModal<QMessageBox>([&boxIcon](QMessageBox& box) {
    boxIcon = box.windowIcon();
    box.buttons().constFirst()->click();
  });
  uikit::ShowMessage(&tt, U("不存在训练文档！"), U("训练"), uikit::BoxIcon::Exclamation);
  AnswerNextModal<QFileDialog>([&pickerIcon](QFileDialog& picker) {
    pickerIcon = picker.windowIcon();
    picker.reject();
  });
  uikit::BrowseFolder(&tt);
  EXPECT_TRUE(SameIcon(boxIcon, program));
  EXPECT_TRUE(SameIcon(pickerIcon, program));
}
