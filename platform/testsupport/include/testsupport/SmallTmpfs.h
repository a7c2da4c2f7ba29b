#pragma once
// A file system of a few pages for one test, mounted on a folder of its own
// so that writes fail for real: Fill leaves no free byte, as a full disk,
// and MakeReadOnly remounts it read-only, which also stops root. Mounting
// needs the right to mount; where it is missing IsMounted is false and the
// test skips (CFailingFolder in WriteFailure.h does both). Unmounted when
// the object goes away (before the folder it lies in is removed: declare it
// after that folder's owner).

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
    if (m_fdFiller >= 0) ::close(m_fdFiller);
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

  // Takes every free byte with a file that has no name, so that the
  // folder's listing shows only the test's own files; true when the file
  // system is full. The file holds its bytes until the object goes.
  bool Fill() {
    if (m_fdFiller < 0) m_fdFiller = ::open(m_path.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (m_fdFiller < 0) return false;
    char block[4096] = {};
    for (size_t n = sizeof block; n > 0;) {
      if (::write(m_fdFiller, block, n) < 0) {
        if (errno != ENOSPC) break;
        n /= 2;  // the last pages may take a smaller piece
      }
    }
    return errno == ENOSPC;
  }

  // Remounts the file system read-only; true when it is.
  bool MakeReadOnly() const {
    return ::mount(nullptr, m_path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
  }

 private:
  std::string m_path;
  bool m_bMounted = false;
  int m_fdFiller = -1;
};
