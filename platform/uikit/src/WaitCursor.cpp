#include "uikit/WaitCursor.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/Progress.h"

namespace uikit {
namespace {

bool IsUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      return true;
    case QEvent::Close:  // the close box of a window, not a close the program asks for
      return event.spontaneous();
    default:
      return false;
  }
}

// Swallows the user input of every window during a step, except while a
// modal dialog that the step opened is active.
class CInputDropper final : public QObject {
 public:
  CInputDropper() : m_pModalAtStart(QApplication::activeModalWidget()) {}

  bool eventFilter(QObject*, QEvent* event) override {
    return IsUserInput(*event) && QApplication::activeModalWidget() == m_pModalAtStart;
  }

 private:
  QPointer<QWidget> m_pModalAtStart;
};

// The state of the outermost step.
struct BusyStep {
  CInputDropper dropper;
  QElapsedTimer sinceRepaint;
  progress::Hook previousHook = nullptr;
  bool bRepainting = false;  // a tick from inside a repaint does not repaint again
};
int g_nDepth = 0;
std::unique_ptr<BusyStep> g_pStep;

void RepaintOnTick() {
  if (g_pStep && g_pStep->sinceRepaint.hasExpired(CWaitCursor::kRepaintIntervalMs)) CWaitCursor::Repaint();
}

}  // namespace

CWaitCursor::CWaitCursor() {
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  if (g_nDepth++ > 0) return;
  g_pStep = std::make_unique<BusyStep>();
  QCoreApplication::instance()->installEventFilter(&g_pStep->dropper);
  g_pStep->previousHook = progress::SetHook(&RepaintOnTick);
  // Let the window system show the cursor before the step works.
  Repaint();
}

CWaitCursor::~CWaitCursor() {
  if (--g_nDepth == 0) {
    // Input that came after the last repaint is dropped too.
    Repaint();
    progress::SetHook(g_pStep->previousHook);
    QCoreApplication::instance()->removeEventFilter(&g_pStep->dropper);
    g_pStep.reset();
  }
  QApplication::restoreOverrideCursor();
}

void CWaitCursor::Repaint() {
  if (!g_pStep || g_pStep->bRepainting) return;
  g_pStep->bRepainting = true;
  QApplication::processEvents(QEventLoop::AllEvents);
  g_pStep->bRepainting = false;
  g_pStep->sinceRepaint.start();
}

}  // namespace uikit
