// A long step under the busy cursor: progress ticks repaint the windows, and
// the user input that arrives during the step is dropped, not run after it.
#include "uikit/WaitCursor.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include "platform/Progress.h"
#include "uikit/TestApplication.h"

using uikit::CWaitCursor;
using uikit::QueueClick;

namespace {

class CPaintCounter final : public QWidget {
 public:
  int m_nPaints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++m_nPaints; }
};

// A button that counts its clicks, shown in its own window.
struct ClickCounter {
  QPushButton button{QStringLiteral("OK")};
  int nClicks = 0;
  ClickCounter() {
    QObject::connect(&button, &QPushButton::clicked, [this] { ++nClicks; });
    button.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&button));
  }
};

// Queues the space bar pressed and released on `widget`.
void QueueSpace(QWidget& widget) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
    QCoreApplication::postEvent(&widget, new QKeyEvent(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
}

// Waits past the repaint interval without handling any event, as a step does.
void WorkAWhile() { QTest::qSleep(CWaitCursor::kRepaintIntervalMs + 10); }

int g_nTestTicks = 0;
void CountTick() { ++g_nTestTicks; }

}  // namespace

TEST(WaitCursor, TicksRepaintTheWindowsAtMostEveryInterval) {
  uikit::TestApplication();
  CPaintCounter window;
  window.resize(120, 80);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  progress::SetHook(&CountTick);
  {
    CWaitCursor busy;
    const int before = window.m_nPaints;
    window.update();
    progress::Tick();  // too soon after the repaint of the start
    EXPECT_EQ(window.m_nPaints, before);
    WorkAWhile();
    progress::Tick();
    EXPECT_GT(window.m_nPaints, before);
    EXPECT_EQ(g_nTestTicks, 0);  // the step's hook stands in for the one before
  }
  progress::Tick();  // the hook from before the step is back
  EXPECT_EQ(g_nTestTicks, 1);
  progress::SetHook(nullptr);
  CWaitCursor::Repaint();  // outside a step: nothing to do, nothing accepted
}

TEST(WaitCursor, InputDuringTheStepIsDroppedNotRunAfterIt) {
  uikit::TestApplication();
  ClickCounter target;
  QueueClick(target.button);  // outside a step a queued click clicks
  QCoreApplication::processEvents();
  ASSERT_EQ(target.nClicks, 1);

  target.button.setFocus();
  {
    CWaitCursor busy;
    QueueClick(target.button);
    QueueSpace(target.button);
    WorkAWhile();
    progress::Tick();
    {
      CWaitCursor inner;  // a nested step ends without ending the outer one
    }
    QueueClick(target.button);  // after the last tick, before the end of the step
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(target.nClicks, 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  QueueClick(target.button);  // after the step input counts again
  QCoreApplication::processEvents();
  EXPECT_EQ(target.nClicks, 2);
}

TEST(WaitCursor, AModalDialogOpenedByTheStepTakesItsInput) {
  uikit::TestApplication();
  CWaitCursor busy;
  QDialog box;
  box.setWindowModality(Qt::ApplicationModal);
  auto* ok = new QPushButton(QStringLiteral("OK"), &box);
  int clicks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&clicks] { ++clicks; });
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QueueClick(*ok);
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks, 1);
}
