/*
 * Writes a file whole or not at all: OpenNative creates a temporary file from the target's native
 * path, the caller writes through m_pFile, and Commit closes it and renames it over the target,
 * while Discard or the destructor closes and unlinks it.
 */
#include "platform/AtomicFile.h"

#include <unistd.h>

#include <cstdio>

#include "platform/FileSystem.h"
#include "platform/TemporaryFile.h"

CAtomicFile::~CAtomicFile() { Discard(); }

bool CAtomicFile::Open(const std::string& path) { return OpenNative(fs_gbk::NativePath(path)); }

bool CAtomicFile::OpenNative(const std::string& native) {
  // A second Open drops any temporary still pending from the first.
  Discard();
  // An empty path is also a GBK path that has no native form.
  m_pFile = CreateTemporaryFile(native, m_strTemporary);
  if (!m_pFile) return false;
  m_strTarget = native;
  return true;
}

bool CAtomicFile::Commit(bool bWritesFailed) {
  if (!m_pFile) return false;
  const bool bStreamFailed = std::ferror(m_pFile) != 0;
  const bool bClosed = std::fclose(m_pFile) == 0;
  m_pFile = nullptr;
  // Any failed write, stream error, close or rename unlinks the temporary, leaving the target
  // untouched.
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
