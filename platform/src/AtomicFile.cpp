#include "platform/AtomicFile.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/FileSystem.h"

namespace {

// Numbers the temporary files of this process, so that writers on several
// threads never pick the same name.
std::atomic<unsigned> g_nTemporaryCount{0};

// The temporary name of `target`: the target's own name followed by ".~",
// the process id and the writer's number, so that no two writers share one
// and no listing of documents ("*.txt", "*.seg") matches it. A name too long
// to take that ending within the longest name a folder holds is cut first,
// on the first byte of a UTF-8 character. The id is asked for once: every
// document of a raw-text run writes two files, and a name that is taken
// anyway (by a process that ran under the same id) is passed over by the
// exclusive create.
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

CAtomicFile::~CAtomicFile() { Discard(); }

bool CAtomicFile::Open(const std::string& path) { return OpenNative(fs_gbk::NativePath(path)); }

bool CAtomicFile::OpenNative(const std::string& native) {
  Discard();
  if (native.empty()) return false;  // also a GBK path that has no native form
  for (;;) {
    std::string temporary = TemporaryName(native);
    // "x" creates the file exclusively (O_EXCL), "e" closes it on exec
    // (O_CLOEXEC); the process's umask decides the mode, as for any fopen.
    m_pFile = std::fopen(temporary.c_str(), "wbxe");
    if (!m_pFile && errno == EEXIST) continue;  // left by a process of the same id
    if (!m_pFile) return false;
    m_strTarget = native;
    m_strTemporary = std::move(temporary);
    return true;
  }
}

bool CAtomicFile::Commit(bool bWritesFailed) {
  if (!m_pFile) return false;
  const bool bStreamFailed = std::ferror(m_pFile) != 0;
  const bool bClosed = std::fclose(m_pFile) == 0;
  m_pFile = nullptr;
  if (bWritesFailed || bStreamFailed || !bClosed || ::rename(m_strTemporary.c_str(), m_strTarget.c_str()) != 0) {
    ::unlink(m_strTemporary.c_str());
    return false;
  }
  return true;
}

void CAtomicFile::Discard() {
  if (!m_pFile) return;
  std::fclose(m_pFile);
  m_pFile = nullptr;
  ::unlink(m_strTemporary.c_str());
}
