#pragma once
// Shows the busy cursor over the whole application while the object lives,
// for a long step that runs on the user-interface thread.

namespace uikit {

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace uikit
