/*
 * Opens a path for reading only if it names a regular file, and closes the descriptor whenever no
 * stream comes of it. An installed stream maker gets the descriptor first and fdopen takes the
 * rest. The overload with an outcome separates non-regular paths from unreadable ones, and
 * ReadRegularFile builds on it.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "platform/FileLines.h"

namespace {

std::atomic<RegularStreamMaker> g_streamMaker{nullptr};

}  // namespace

std::FILE* OpenRegularFile(const char* path) {
  if (path == nullptr) return nullptr;
  // Without O_NONBLOCK, opening a pipe waits for a writer; a regular file
  // reads the same with it or without it.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat info {};
  std::FILE* pFile = nullptr;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    if (const RegularStreamMaker maker = g_streamMaker.load()) pFile = maker(fd, path);
    if (pFile == nullptr) pFile = ::fdopen(fd, "rb");
  }
  if (pFile == nullptr) ::close(fd);
  return pFile;
}

RegularStreamMaker SetRegularStreamMaker(RegularStreamMaker maker) { return g_streamMaker.exchange(maker); }

std::FILE* OpenRegularFile(const char* path, RegularFileOpen& outcome) {
  std::FILE* pFile = OpenRegularFile(path);
  struct stat info {};
  if (pFile != nullptr) {
    outcome = RegularFileOpen::kOpened;
  } else if (path != nullptr && ::stat(path, &info) == 0 && !S_ISREG(info.st_mode)) {
    outcome = RegularFileOpen::kNotRegular;
  } else {
    outcome = RegularFileOpen::kUnreadable;
  }
  return pFile;
}

RegularFileOpen ReadRegularFile(const char* path, std::vector<char>& bytes) {
  bytes.clear();
  RegularFileOpen outcome = RegularFileOpen::kUnreadable;
  const OwnedFile file(OpenRegularFile(path, outcome));
  // A read failure after a successful open turns kOpened into kUnreadable; a failed open passes
  // its outcome through.
  if (file && !ReadFileRest(file.get(), bytes)) return RegularFileOpen::kUnreadable;
  return outcome;
}
