#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* OpenRegularFile(const char* path) {
  if (path == nullptr) return nullptr;
  // Without O_NONBLOCK, opening a pipe waits for a writer; a regular file
  // reads the same with it or without it.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat info {};
  std::FILE* pFile = nullptr;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) pFile = ::fdopen(fd, "rb");
  if (pFile == nullptr) ::close(fd);
  return pFile;
}
