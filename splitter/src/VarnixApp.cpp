#include "VarnixApp.h"

#include <QApplication>
#include <QString>

#include "VarnixArt.h"
#include "VarnixDlg.h"
#include "uikit/AppServices.h"
#include "uikit/Translation.h"

CVarnixApp theApp;

bool CVarnixApp::InitInstance() {
  uikit::InitCommonControls(8, 0xFF);
  uikit::EnableControlContainer();
  uikit::SetRegistryKey(QString::fromUtf8("应用程序向导生成的本地应用程序"));
  uikit::LoadChineseTranslation();
  // Every window of the program without an icon of its own, its message
  // boxes and folder pickers among them, shows the program's.
  QApplication::setWindowIcon(VarnixIcon());

  CVarnixDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  return false;
}
