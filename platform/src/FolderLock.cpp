#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileSystem.h"

CFolderLock::~CFolderLock() { Release(); }

bool CFolderLock::Take(const std::string& folder) {
  Release();
  const std::string native = fs_gbk::NativePath(folder);
  if (native.empty()) return true;
  // O_DIRECTORY refuses anything else before it is opened, so a pipe of
  // that name cannot block the open.
  const int fd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    m_nFd = fd;
    return true;
  }
  const bool bInUse = errno == EWOULDBLOCK;
  ::close(fd);
  return !bInUse;
}

void CFolderLock::Release() {
  if (m_nFd < 0) return;
  // Closing the only descriptor of the open file description drops its lock.
  ::close(m_nFd);
  m_nFd = -1;
}
