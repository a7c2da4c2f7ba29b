// The application object: the working directory it captures and the modal
// run of the main window.
#include "ZarvicApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ZarvicDlg.h"
#include "platform/StartupDir.h"
#include "testsupport/TempDir.h"
#include "uikit/TestApplication.h"
#include "uikit/UiScript.h"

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
