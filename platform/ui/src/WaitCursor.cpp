#include "uikit/WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace uikit {

CWaitCursor::CWaitCursor() {
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  // Let the window system show the cursor before the step blocks the thread;
  // user input stays queued until the step is over.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

CWaitCursor::~CWaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace uikit
