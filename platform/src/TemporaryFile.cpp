#include "platform/TemporaryFile.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

namespace {

// Numbers the temporary files of this process, so that writers on several
// threads never pick the same name.
std::atomic<unsigned> g_nTemporaryCount{0};

// The temporary name of `target` with the next number. A name too long to
// take that ending within the longest name a folder holds is cut first, on
// the first byte of a UTF-8 character. The id is asked for once: every
// document of a raw-text run writes several files.
std::string TemporaryName(const std::string& target) {
  static const std::string kProcess = std::to_string(::getpid());
  const std::string ending = ".~" + kProcess + "-" + std::to_string(++g_nTemporaryCount);
  const size_t slash = target.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t nameEnd = target.size();
  if (nameEnd - nameStart + ending.size() > NAME_MAX) {
    nameEnd = nameStart + NAME_MAX - ending.size();
    while (nameEnd > nameStart && (static_cast<unsigned char>(target[nameEnd]) & 0xC0) == 0x80) --nameEnd;
  }
  return target.substr(0, nameEnd) + ending;
}

}  // namespace

std::FILE* CreateTemporaryFile(const std::string& target, std::string& temporary) {
  if (target.empty()) return nullptr;
  for (;;) {
    std::string name = TemporaryName(target);
    // "x" creates the file exclusively (O_EXCL), "e" closes it on exec
    // (O_CLOEXEC); the process's umask decides the mode, as for any fopen.
    std::FILE* pFile = std::fopen(name.c_str(), "wbxe");
    if (!pFile && errno == EEXIST) continue;
    if (!pFile) return nullptr;
    temporary = std::move(name);
    return pFile;
  }
}
