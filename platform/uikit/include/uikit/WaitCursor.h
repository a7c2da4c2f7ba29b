#pragma once
// A long step that runs on the user-interface thread. While the object
// lives:
// - the busy cursor shows over the whole application;
// - every progress tick of the step (platform/Progress.h) repaints the
//   windows, at most every kRepaintIntervalMs, so that they stay painted and
//   keep answering the desktop;
// - the user input that arrives meanwhile (mouse, keys, wheel, a window's
//   close box) is dropped, so that no click made under the busy cursor runs
//   after the step. A modal dialog that the step itself opens takes its input
//   as usual.
// Objects may nest; the outermost one decides when the step is over.

namespace uikit {

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

  // Repaints the windows now, dropping the user input that waits, for a step
  // that shows its own progress (a progress bar after each copied file).
  // Does nothing while no CWaitCursor lives.
  static void Repaint();

  // The least time between two repaints that progress ticks cause.
  static constexpr int kRepaintIntervalMs = 50;
};

}  // namespace uikit
