#pragma once
// The ways a write-failure test makes the writes into a folder fail for real,
// one parameterised case each (TEST_P over kWriteFailures, the cases named
// by WriteFailureName):
// - a file-size limit on the process, as a full disk: it needs no rights
//   and is made everywhere;
// - a full file system: a small one mounted on the folder, every free byte
//   taken; it needs the right to mount;
// - a read-only folder: that small file system remounted read-only, which
//   stops root as well, or, where the process may not mount, the folder's
//   write permission taken away, which stops everyone but root.
// A mode that cannot be made here says why, and the test reports itself
// skipped:
//
//   CFailingFolder failing(GetParam(), dir.Folder() + "r");
//   ... the folder's files ...
//   if (!failing.Fail(1000)) GTEST_SKIP() << failing.Why();

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "testsupport/FileSizeLimit.h"
#include "testsupport/SmallTmpfs.h"

enum class WriteFailure { kSizeLimit, kFullFileSystem, kReadOnlyFolder };

// Every mode, for ::testing::ValuesIn.
inline constexpr WriteFailure kWriteFailures[] = {WriteFailure::kSizeLimit, WriteFailure::kFullFileSystem,
                                                  WriteFailure::kReadOnlyFolder};

// The name of a mode's case: "SizeLimit", "FullFileSystem" or "ReadOnlyFolder".
inline std::string WriteFailureName(const ::testing::TestParamInfo<WriteFailure>& info) {
  switch (info.param) {
    case WriteFailure::kSizeLimit:
      return "SizeLimit";
    case WriteFailure::kFullFileSystem:
      return "FullFileSystem";
    case WriteFailure::kReadOnlyFolder:
      return "ReadOnlyFolder";
  }
  return "Unknown";
}

class CFailingFolder {
 public:
  // Readies the existing, empty folder `path` (UTF-8) for `mode`: for a full
  // or read-only folder, mounts a file system of `nBytes` on it where the
  // process may mount. The test then writes the folder's files, and the
  // object must go before the folder does (declare it after the folder's owner).
  CFailingFolder(WriteFailure mode, const std::string& path, size_t nBytes = 1 << 20) : m_mode(mode), m_path(path) {
    if (mode != WriteFailure::kSizeLimit) m_tmpfs = CSmallTmpfs::Mount(path, nBytes);
  }
  ~CFailingFolder() { Restore(); }
  CFailingFolder(const CFailingFolder&) = delete;
  CFailingFolder& operator=(const CFailingFolder&) = delete;

  // Makes the writes fail from now on: every file of the process beyond
  // `nLimit` bytes (the size limit, the only mode that uses it), the file
  // system full, or the folder read-only. False when the mode cannot be
  // made here; Why then tells the reason.
  bool Fail(rlim_t nLimit) {
    switch (m_mode) {
      case WriteFailure::kSizeLimit:
        m_limit = std::make_unique<CFileSizeLimit>(nLimit);
        return m_limit->IsSet() || Refuse("the file-size limit cannot be set");
      case WriteFailure::kFullFileSystem:
        if (!m_tmpfs) return Refuse("a full file system needs the right to mount");
        return m_tmpfs->Fill() || Refuse("the small file system does not fill");
      case WriteFailure::kReadOnlyFolder:
        if (m_tmpfs) return m_tmpfs->MakeReadOnly() || Refuse("the small file system does not remount read-only");
        return TakeWritePermission() || Refuse("without the right to mount, no permission stops this process");
    }
    return Refuse("no such mode");
  }

  // Why the mode cannot be made here, after a Fail that returned false.
  const std::string& Why() const { return m_strWhy; }

  // Lets the writes succeed again where they can: lifts the size limit and
  // gives the folder its permissions back (a file system stays full or
  // read-only). Also done when the object goes.
  void Restore() {
    m_limit.reset();
    if (m_bPermissionTaken) ::chmod(m_path.c_str(), m_nMode);
    m_bPermissionTaken = false;
  }

 private:
  bool Refuse(const char* why) {
    m_strWhy = why;
    return false;
  }

  // Takes the write permission of the folder away; true when the process
  // can then create no file in it (false for root, whom it does not stop).
  bool TakeWritePermission() {
    struct stat st {};
    if (::stat(m_path.c_str(), &st) != 0) return false;
    m_nMode = st.st_mode & 07777;
    m_bPermissionTaken = ::chmod(m_path.c_str(), m_nMode & ~0222) == 0;
    const std::string probe = m_path + "/.write-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return m_bPermissionTaken;
    ::close(fd);
    ::unlink(probe.c_str());
    Restore();
    return false;
  }

  WriteFailure m_mode;
  std::string m_path;
  std::unique_ptr<CSmallTmpfs> m_tmpfs;
  std::unique_ptr<CFileSizeLimit> m_limit;
  mode_t m_nMode = 0;
  bool m_bPermissionTaken = false;
  std::string m_strWhy;
};
