#pragma once
// Counts the paint events of the widgets it is installed on as an event
// filter: shows whether a window was repainted during a long step.

#include <QEvent>
#include <QObject>

class CPaintCounter final : public QObject {
 public:
  int m_nPaints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++m_nPaints;
    return false;
  }
};
