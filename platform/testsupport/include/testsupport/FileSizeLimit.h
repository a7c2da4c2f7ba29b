#pragma once
// Makes every write of this process beyond `nBytes` of a file fail, as a
// full disk does, for as long as the object lives: a file-size limit with the
// signal it raises ignored, so the write returns an error instead of ending
// the process. Works for root and without the right to mount; the test
// process must be single-threaded while the limit is set or lifted.

#include <sys/resource.h>

#include <csignal>

class CFileSizeLimit {
 public:
  explicit CFileSizeLimit(rlim_t nBytes) {
    m_bSet = ::getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
    m_pPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = m_previous;
    limited.rlim_cur = nBytes;
    m_bSet = m_bSet && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~CFileSizeLimit() {
    if (m_bSet) ::setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_pPreviousHandler);
  }
  CFileSizeLimit(const CFileSizeLimit&) = delete;
  CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

  // Whether the limit is in force.
  bool IsSet() const { return m_bSet; }

 private:
  rlimit m_previous{};
  void (*m_pPreviousHandler)(int) = SIG_DFL;
  bool m_bSet = false;
};
