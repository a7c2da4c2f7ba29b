#pragma once
// The one QApplication of a test program, made on first use (the tests run
// with QT_QPA_PLATFORM=offscreen) with the C locale for numbers, as the
// programs run; and input queued as the window system delivers it.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <clocale>

namespace uikit {

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "zarvic-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* made = new QApplication(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return made;
  }();
  return *app;
}

// Queues a left click on the middle of `widget`: it is handled at the next
// round of the event loop, as a click that the window system delivers.
inline void QueueClick(QWidget& widget) {
  const QPointF centre(widget.rect().center());
  const QPointF global = widget.mapToGlobal(centre);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(&widget,
                                new QMouseEvent(type, centre, centre, global, Qt::LeftButton, buttons, Qt::NoModifier));
  }
}

}  // namespace uikit
