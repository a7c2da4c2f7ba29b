#pragma once
// The splitter's main window opened for a test, with a fresh folder, a
// script that answers the message boxes and the folder picker, and its pages
// at hand.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTabBar>
#include <string>

#include "DlgRss.h"
#include "DlgRss1.h"
#include "MyTabCtrl.h"
#include "VarnixDlg.h"
#include "platform/Gbk.h"
#include "testsupport/TempDir.h"
#include "uikit/UiScript.h"
#include "uikit/GbkText.h"
#include "uitest/DialogDriver.h"

class PageTest : public ::testing::Test {
 protected:
  PageTest() {
    Open(m_dlg);
    m_pRss = static_cast<CDlgRss*>(m_dlg.m_tab->m_tabPages[0]);
    m_pRss1 = static_cast<CDlgRss1*>(m_dlg.m_tab->m_tabPages[2]);
  }

  // The GBK path of `relative` (UTF-8) under the test folder, without a
  // trailing '/', as the folder picker returns it.
  std::string Path(const std::string& relative) const {
    return gbk::FromUtf8(m_dir.Folder() + relative).value_or(std::string());
  }
  // Presses tab `index` with the mouse.
  void PressTab(int index) {
    QTabBar* tabs = m_dlg.m_tab->TabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
  }
  // Chooses `dataset`, `train` and `test` (UTF-8, under the test folder) on
  // `page` with its three "……" buttons.
  void ChooseFolders(QWidget& page, const std::string& dataset, const std::string& train, const std::string& test) {
    m_script.AnswerFolder(Path(dataset));
    ClickId(page, CSplitPage::kIdBrowseDataset);
    m_script.AnswerFolder(Path(train));
    ClickId(page, CSplitPage::kIdBrowseTrain);
    m_script.AnswerFolder(Path(test));
    ClickId(page, CSplitPage::kIdBrowseTest);
  }
  // A category `name` of the dataset "data" with `nDocs` documents.
  void MakeCategory(const std::string& name, int nDocs) {
    m_dir.MakeFolder("data/" + name);
    for (int i = 0; i < nDocs; ++i) m_dir.WriteFile("data/" + name + "/" + std::to_string(100 + i) + ".txt", name);
  }
  // The number of plain files in the folder `relative` (UTF-8).
  int FilesIn(const std::string& relative) const {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(m_dir.Folder() + relative), ec))
      n += entry.is_regular_file() ? 1 : 0;
    return n;
  }
  QString Status(QWidget& page) const { return Child<QLabel>(page, CSplitPage::kIdStatus)->text(); }

  QApplication& m_app = uikit::TestApplication();  // before any window
  CTempDir m_dir;
  uikit::CUiScript m_script;
  CVarnixDlg m_dlg;
  CDlgRss* m_pRss = nullptr;
  CDlgRss1* m_pRss1 = nullptr;
};
