// The splitter's shell: the application object, the main window with its
// tabs and pages, and how the pages switch.
#include "VarnixApp.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

#include "PageTest.h"
#include "VarnixArt.h"
#include "uikit/Prompt.h"

// The scripted answer runs in place of the modal main window, so InitInstance is expected to
// return false once that window is rejected, with m_pMainWnd pointing at the window only while it
// ran and null afterwards.
TEST(VarnixApp, RunsTheMainWindowModallyAndEnds) {
  uikit::TestApplication();
  uikit::CUiScript script;
  bool bShown = false;
  script.AnswerDialog<CVarnixDlg>([&](CVarnixDlg& dlg) {
    dlg.InitDialog();
    bShown = theApp.m_pMainWnd == &dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Varnix"));
    EXPECT_FALSE(dlg.windowIcon().isNull());
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowMinimizeButtonHint);
    return QDialog::Rejected;
  });
  EXPECT_FALSE(theApp.InitInstance());
  EXPECT_TRUE(bShown);
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  EXPECT_TRUE(script.Problems().empty());
  // The folder picker of the pages speaks Chinese, as on a Chinese desktop.
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8("查找范围："));
}

TEST(VarnixApp, EveryWindowMessageBoxAndFolderPickerCarriesTheProgramIcon) {
  uikit::TestApplication();
  const QIcon program = VarnixIcon();
  {
    // The braces end this script before the page's own message box and folder picker are opened,
    // so those two are answered by AnswerNextModal instead.
    uikit::CUiScript script;
    script.AnswerDialog<CVarnixDlg>([&program](CVarnixDlg& dlg) {
      dlg.InitDialog();
      EXPECT_TRUE(SameIcon(dlg.windowIcon(), program));
      return QDialog::Rejected;
    });
    theApp.InitInstance();
  }
  // The real message box and folder picker of a page.
  CVarnixDlg dlg;
  QWidget* page = dlg.m_tab->m_tabPages[0];
  QIcon boxIcon, pickerIcon;
  // Each answer must be registered before the call that opens the modal, since that call blocks
  // until the modal closes; clicking the first button closes the box whatever buttons it has.
  AnswerNextModal<QMessageBox>([&boxIcon](QMessageBox& box) {
    boxIcon = box.windowIcon();
    box.buttons().constFirst()->click();
  });
  uikit::ShowMessage(page, U("训练集目录和测试集目录不能相同！"), QString(), uikit::BoxIcon::None);
  AnswerNextModal<QFileDialog>([&pickerIcon](QFileDialog& picker) {
    pickerIcon = picker.windowIcon();
    picker.reject();
  });
  uikit::BrowseFolder(page);
  EXPECT_TRUE(SameIcon(boxIcon, program));
  EXPECT_TRUE(SameIcon(pickerIcon, program));
}

using Shell = PageTest;

TEST_F(Shell, StartsOnTheFirstTabAndPressingATabShowsItsPage) {
  CMyTabCtrl& tab = *m_dlg.m_tab;
  ASSERT_EQ(tab.GetItemCount(), 3);
  EXPECT_EQ(tab.TabBar()->tabText(0), U("随机子抽样"));
  EXPECT_EQ(tab.TabBar()->tabText(1), U("K折交叉确认"));
  EXPECT_EQ(tab.TabBar()->tabText(2), U("随机子抽样2"));
  EXPECT_EQ(tab.m_nPageCount, 3);
  // m_tabPages has slots past the three pages, and the unused ones must stay null.
  EXPECT_EQ(tab.m_tabPages[3], nullptr);
  EXPECT_EQ(tab.m_tabPages[4], nullptr);
  EXPECT_EQ(tab.GetCurFocus(), 0);
  EXPECT_TRUE(tab.m_tabPages[0]->isVisible());
  EXPECT_FALSE(tab.m_tabPages[1]->isVisible());
  EXPECT_FALSE(tab.m_tabPages[2]->isVisible());

  // Every page fills the display area below the tabs.
  const QRect item = tab.GetItemRect(0);
  for (int i = 0; i < 3; ++i) {
    // Each page starts two pixels below the first tab's rectangle and ends two pixels inside the
    // control's right edge: with a tab bottom of 20, the page top is 22.
    EXPECT_EQ(tab.m_tabPages[i]->geometry().top(), item.bottom() + 2);
    EXPECT_EQ(tab.m_tabPages[i]->geometry().left(), item.left());
    EXPECT_EQ(tab.m_tabPages[i]->geometry().right(), tab.width() - 2);
  }

  PressTab(1);
  EXPECT_EQ(tab.m_nCurrentPage, 1);
  EXPECT_FALSE(tab.m_tabPages[0]->isVisible());
  ASSERT_TRUE(tab.m_tabPages[1]->isVisible());
  // The second page holds a single placeholder label and nothing else.
  const QList<QLabel*> labels = tab.m_tabPages[1]->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0]->text(), U("待加……"));

  // Pressing the selected tab again must not hide its page.
  PressTab(1);  // already selected: nothing changes
  EXPECT_EQ(tab.m_nCurrentPage, 1);
  EXPECT_TRUE(tab.m_tabPages[1]->isVisible());

  PressTab(2);
  EXPECT_TRUE(tab.m_tabPages[2]->isVisible());
  EXPECT_FALSE(tab.m_tabPages[1]->isVisible());
}

// Checks that switching tabs leaves a hidden page's field and edit untouched: after a round trip
// through the third page, both still hold the chosen GBK path, the edit showing it converted back
// to text.
TEST_F(Shell, PagesKeepTheirFieldsWhileHidden) {
  MakeCategory("a", 2);
  m_script.AnswerFolder(Path("data"));
  ClickId(*m_pRss, CDlgRss::kIdBrowseDataset);
  PressTab(2);
  PressTab(0);
  EXPECT_EQ(m_pRss->m_strDataset, Path("data"));
  EXPECT_EQ(Child<QLineEdit>(*m_pRss, CDlgRss::kIdDataset)->text(), uikit::FromGbk(Path("data")));
}

// The keyboard moves the selection only; the page follows at the next press
// on the tab.
TEST_F(Shell, KeyboardSelectionLeavesThePageUntilTheTabIsPressed) {
  CMyTabCtrl& tab = *m_dlg.m_tab;
  // The arrow key only reaches the tab bar when the bar has keyboard focus.
  tab.TabBar()->setFocus();
  QTest::keyClick(tab.TabBar(), Qt::Key_Right);
  EXPECT_EQ(tab.GetCurFocus(), 1);
  // GetCurFocus follows the key, while m_nCurrentPage and the shown page stay on the first tab.
  EXPECT_EQ(tab.m_nCurrentPage, 0);
  EXPECT_TRUE(tab.m_tabPages[0]->isVisible());
  PressTab(1);
  EXPECT_TRUE(tab.m_tabPages[1]->isVisible());
  EXPECT_FALSE(tab.m_tabPages[0]->isVisible());
}

TEST_F(Shell, OkCancelAndEscapeEndTheProgramWithoutAQuestion) {
  ClickId(m_dlg, CVarnixDlg::kIdOk);
  EXPECT_EQ(m_dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(m_dlg.isVisible());
  EXPECT_TRUE(m_script.Messages().empty());

  // Clicking OK hid the window, so it is opened again before each further check.
  Open(m_dlg);
  ClickId(m_dlg, CVarnixDlg::kIdCancel);
  EXPECT_EQ(m_dlg.result(), QDialog::Rejected);
  EXPECT_FALSE(m_dlg.isVisible());

  // Escape on a page ends the window as Cancel, and leaves the page in place.
  Open(m_dlg);
  // Focus on the Run button makes Escape start inside the page, from where it has to reach the
  // window.
  Child<QPushButton>(*m_pRss, CDlgRss::kIdRun)->setFocus();
  QTest::keyClick(Child<QPushButton>(*m_pRss, CDlgRss::kIdRun), Qt::Key_Escape);
  EXPECT_FALSE(m_dlg.isVisible());
  EXPECT_EQ(m_dlg.result(), QDialog::Rejected);
  // isHidden is used here because isVisible would be false for any child of the hidden window; the
  // page itself was never hidden.
  EXPECT_FALSE(m_pRss->isHidden());
}
