#pragma once
// A file system of a few pages for one test, mounted on a folder of its own
// so that writes fail for real: Fill leaves no free byte, as a full disk,
// and MakeReadOnly remounts it read-only, which also stops root. Mounting
// needs the right to mount; where it is missing IsMounted is false and the
// test skips. Unmounted when the object goes away (before the folder it
// lies in is removed: declare it after that folder's owner).

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

class CSmallTmpfs {
 public:
  // Mounts a tmpfs of `nBytes` on the existing folder `path` (UTF-8).
  CSmallTmpfs(const std::string& path, size_t nBytes) : m_path(path) {
    const std::string options = "size=" + std::to_string(nBytes);
    m_bMounted = ::mount("tmpfs", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  }
  ~CSmallTmpfs() {
    if (m_bMounted) ::umount2(m_path.c_str(), MNT_DETACH);
  }
  CSmallTmpfs(const CSmallTmpfs&) = delete;
  CSmallTmpfs& operator=(const CSmallTmpfs&) = delete;

  bool IsMounted() const { return m_bMounted; }

  // A tmpfs of `nBytes` mounted on `path`, or null where it could not be
  // mounted (the test then runs without it or skips).
  static std::unique_ptr<CSmallTmpfs> Mount(const std::string& path, size_t nBytes) {
    auto fs = std::make_unique<CSmallTmpfs>(path, nBytes);
    return fs->IsMounted() ? std::move(fs) : nullptr;
  }

  // Takes every free byte with the file "filler" in the mounted folder;
  // true when the file system is full.
  bool Fill() const {
    const int fd = ::open((m_path + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    char block[4096] = {};
    for (size_t n = sizeof block; n > 0;) {
      if (::write(fd, block, n) < 0) {
        if (errno != ENOSPC) break;
        n /= 2;  // the last pages may take a smaller piece
      }
    }
    const bool bFull = errno == ENOSPC;
    ::close(fd);
    return bFull;
  }

  // Remounts the file system read-only; true when it is.
  bool MakeReadOnly() const {
    return ::mount(nullptr, m_path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
  }

 private:
  std::string m_path;
  bool m_bMounted = false;
};
