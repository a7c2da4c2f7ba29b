#pragma once
// Reads that fail, as on a disk with a sector it cannot read: streams whose
// first bytes read and whose read then reports an error (EIO), made with
// fopencookie over a file's descriptor. While a CFailingReads lives, every
// regular file the platform's opener (OpenRegularFile) opens whose native
// path holds its name part gets such a stream, so the readers of the corpus
// and the result folder meet the failure through their ordinary open. One
// at a time; made and dropped while no other thread opens files.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/RegularFile.h"

class CFailingReads {
 public:
  // Files whose native path holds `part` read their first `nGood` bytes,
  // except that the first `nWholeOpens` opens of such files read whole (a
  // reader that reads a file twice then fails on its second reading).
  CFailingReads(const std::string& part, size_t nGood, int nWholeOpens = 0) {
    Part() = part;
    Good() = nGood;
    WholeOpens() = nWholeOpens;
    m_previous = SetRegularStreamMaker(&MakeForPath);
  }
  ~CFailingReads() { SetRegularStreamMaker(m_previous); }
  CFailingReads(const CFailingReads&) = delete;
  CFailingReads& operator=(const CFailingReads&) = delete;

  // A stream over `fd` (which it owns from then on) from which the bytes
  // before offset `nGood` read and a read of any byte from there on fails
  // (the end of a file no longer than nGood stays its end); nullptr when it
  // cannot be made (fd is then left open).
  static std::FILE* Stream(int fd, size_t nGood) {
    auto* pCookie = new Cookie{fd, nGood};
    std::FILE* pFile = ::fopencookie(pCookie, "rb", cookie_io_functions_t{&Read, nullptr, &Seek, &Close});
    if (pFile == nullptr) delete pCookie;
    return pFile;
  }

 private:
  struct Cookie {
    int fd;
    size_t nGood;
  };

  static ssize_t Read(void* pCookie, char* buffer, size_t nSize) {
    const Cookie& c = *static_cast<Cookie*>(pCookie);
    const off_t at = ::lseek(c.fd, 0, SEEK_CUR);
    char next = 0;
    if (at < 0 || (static_cast<size_t>(at) >= c.nGood && ::pread(c.fd, &next, 1, at) != 0)) {
      errno = EIO;
      return -1;
    }
    if (static_cast<size_t>(at) >= c.nGood) return 0;  // the end of the file
    return ::read(c.fd, buffer, std::min(nSize, c.nGood - static_cast<size_t>(at)));
  }
  static int Seek(void* pCookie, off64_t* pOffset, int whence) {
    const off_t at = ::lseek(static_cast<Cookie*>(pCookie)->fd, static_cast<off_t>(*pOffset), whence);
    if (at < 0) return -1;
    *pOffset = at;
    return 0;
  }
  static int Close(void* pCookie) {
    const Cookie* pC = static_cast<Cookie*>(pCookie);
    const int nResult = ::close(pC->fd);
    delete pC;
    return nResult;
  }
  static std::FILE* MakeForPath(int fd, const char* path) {
    if (std::string_view(path).find(Part()) == std::string_view::npos) return nullptr;
    // Workers may open files at once: each open takes one of the whole ones.
    int nLeft = WholeOpens().load();
    while (nLeft > 0 && !WholeOpens().compare_exchange_weak(nLeft, nLeft - 1)) {
    }
    return nLeft > 0 ? nullptr : Stream(fd, Good());
  }
  static std::string& Part() {
    static std::string part;
    return part;
  }
  static size_t& Good() {
    static size_t nGood = 0;
    return nGood;
  }
  static std::atomic<int>& WholeOpens() {
    static std::atomic<int> nWholeOpens{0};
    return nWholeOpens;
  }

  RegularStreamMaker m_previous = nullptr;
};
