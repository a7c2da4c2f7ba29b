#pragma once
// Holding a folder for one holder at a time. The lock is an exclusive flock
// on a descriptor of the folder itself, so no file is added to the folder
// for it. It belongs to that descriptor: a second holder is refused, in
// another process and in this one alike, until the first releases it, is
// destroyed or its process ends (a killed one too).

#include <string>

class CFolderLock {
 public:
  CFolderLock() = default;
  // Releases the folder held.
  ~CFolderLock();
  CFolderLock(const CFolderLock&) = delete;
  CFolderLock& operator=(const CFolderLock&) = delete;

  // Releases the folder held, then takes the GBK `folder` without waiting.
  // Returns false, holding nothing, when another holder has it. A folder
  // that cannot be opened as one (missing, not readable, not GBK) or whose
  // file system refuses the lock is not held, and true is returned: it is
  // used as it would be without the lock.
  bool Take(const std::string& folder);
  // Gives up the folder held; nothing when none is.
  void Release();
  // Whether a folder is held.
  bool IsHeld() const { return m_nFd >= 0; }

 private:
  int m_nFd = -1;  // descriptor of the folder held, -1 for none
};
