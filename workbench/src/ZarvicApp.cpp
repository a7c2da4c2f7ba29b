#include "ZarvicApp.h"

#include <unistd.h>

#include <cstdlib>

#include <QApplication>
#include <QString>

#include "ZarvicArt.h"
#include "ZarvicDlg.h"
#include "platform/Gbk.h"
#include "platform/StartupDir.h"
#include "uikit/AppServices.h"
#include "uikit/Translation.h"

CZarvicApp theApp;

namespace {

const size_t kMaxDirLength = 259;  // bytes of GBK text, as a buffer of 260 holds

}  // namespace

void CZarvicApp::CaptureCurrentDir() {
  m_strCurrentDir.clear();
  if (char* utf8 = ::getcwd(nullptr, 0)) {
    auto gbkDir = gbk::FromUtf8(utf8);
    std::free(utf8);
    if (gbkDir && gbkDir->size() <= kMaxDirLength) m_strCurrentDir = *gbkDir;
  }
  SetStartupDir(m_strCurrentDir);
}

bool CZarvicApp::InitInstance() {
  CaptureCurrentDir();
  uikit::InitCommonControls(8, 0xFF);
  uikit::EnableControlContainer();
  uikit::SetRegistryKey(QString::fromUtf8("应用程序向导生成的本地应用程序"));
  uikit::LoadChineseTranslation();
  // Every window of the program without an icon of its own, its message
  // boxes and folder pickers among them, shows the program's.
  QApplication::setWindowIcon(art::Icon(art::kProgramIcon));

  CZarvicDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  return false;
}
