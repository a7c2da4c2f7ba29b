#include "platform/FileLines.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Bytes a CFileLines reads at once.
constexpr size_t kBlockSize = size_t{1} << 16;

// A position not searched for yet.
constexpr size_t kUnknown = SIZE_MAX;

bool EndsLine(std::string_view piece) { return piece.back() == '\n' || piece.back() == '\r'; }

}  // namespace

bool RemainingFileSize(std::FILE* pFile, size_t& nSize) {
  struct stat info {};
  const long start = std::ftell(pFile);
  if (fstat(fileno(pFile), &info) != 0 || !S_ISREG(info.st_mode) || start < 0 || info.st_size < start) return false;
  nSize = static_cast<size_t>(info.st_size - start);
  return true;
}

bool ReadFileRest(std::FILE* pFile, std::vector<char>& bytes) {
  bytes.clear();
  // A regular file is read in one go into a buffer of its size; anything
  // else, or a file that grows meanwhile, in blocks.
  size_t size = 0;
  if (RemainingFileSize(pFile, size) && size > 0) {
    bytes.resize(size);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), pFile));
  }
  char chunk[65536];
  size_t got = 0;
  while (!std::ferror(pFile) && (got = std::fread(chunk, 1, sizeof chunk, pFile)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  if (!std::ferror(pFile)) return true;
  bytes.clear();
  return false;
}

bool CFileLines::Fill() {
  if (!m_pBlock) m_pBlock.reset(new char[kBlockSize]);
  const size_t nKept = m_nLength - m_nPos;
  if (nKept > 0) std::memmove(m_pBlock.get(), m_pBlock.get() + m_nPos, nKept);
  m_nPos = 0;
  m_nNextLf = m_nNextCr = kUnknown;
  const size_t nWanted = kBlockSize - nKept;
  const size_t nGot = std::fread(m_pBlock.get() + nKept, 1, nWanted, m_pFile);
  m_nLength = nKept + nGot;
  // fread stops short only at the end of the file or at a failed read.
  m_bAtEnd = nGot < nWanted;
  if (m_bAtEnd && std::ferror(m_pFile)) {
    m_bFailed = true;
    m_nLength = 0;
  }
  return m_nLength > 0;
}

size_t CFileLines::Find(char c, size_t& nFound) {
  if (nFound == kUnknown || nFound < m_nPos) {
    const char* start = m_pBlock.get() + m_nPos;
    const void* at = std::memchr(start, c, m_nLength - m_nPos);
    nFound = at ? m_nPos + static_cast<size_t>(static_cast<const char*>(at) - start) : m_nLength;
  }
  return nFound;
}

bool CFileLines::NextPiece(size_t nMax, std::string_view& piece) {
  if (m_bFailed || (m_nPos == m_nLength && !Fill())) return false;
  size_t nEnd = std::min(Find('\n', m_nNextLf), Find('\r', m_nNextCr));
  size_t nLimit = m_nPos + std::min(nMax, m_nLength - m_nPos);
  // A CR that ends the block may be the first half of a CR LF: the bytes
  // before it go out alone, and the CR itself with the next block.
  if (nEnd + 1 == m_nLength && m_pBlock[nEnd] == '\r' && !m_bAtEnd) {
    if (nEnd > m_nPos) {
      nLimit = std::min(nLimit, nEnd);
    } else {
      if (!Fill()) return false;
      nEnd = std::min(Find('\n', m_nNextLf), Find('\r', m_nNextCr));
      nLimit = std::min(nMax, m_nLength);
    }
  }
  size_t nStop = nLimit;  // one past the last byte handed out
  if (nEnd < nLimit) {
    nStop = nEnd + 1;
    if (m_pBlock[nEnd] == '\r' && nStop < nLimit && m_pBlock[nStop] == '\n') ++nStop;
  }
  piece = std::string_view(m_pBlock.get() + m_nPos, nStop - m_nPos);
  m_nPos = nStop;
  return true;
}

bool CFileLines::Next(char* line, int nSize) {
  if (nSize < 1) return false;
  const size_t nWanted = static_cast<size_t>(nSize) - 1;
  size_t nCopied = 0;
  bool bAny = false;  // a character was read (fgets gives NULL only when none was)
  std::string_view piece;
  while (nCopied < nWanted && NextPiece(nWanted - nCopied, piece)) {
    bAny = true;
    std::memcpy(line + nCopied, piece.data(), piece.size());
    nCopied += piece.size();
    if (EndsLine(piece)) break;
  }
  if ((!bAny && nWanted > 0) || m_bFailed) return false;
  line[nCopied] = '\0';
  return true;
}

bool CFileLines::NextLine(std::string& line) {
  line.clear();
  bool bAny = false, bEnded = false;
  std::string_view piece;
  while (NextPiece(SIZE_MAX, piece)) {
    bAny = true;
    if (EndsLine(piece)) {
      const size_t nEndBytes = piece.size() >= 2 && piece.substr(piece.size() - 2) == "\r\n" ? 2 : 1;
      line.append(piece.data(), piece.size() - nEndBytes);
      bEnded = true;
      break;
    }
    line.append(piece);
  }
  if (m_bFailed) return false;
  if (bAny) m_bLineEnded = bEnded;
  return bAny;
}

bool CFileLines::Rest(std::vector<char>& bytes) {
  bytes.clear();
  if (m_bFailed) return false;
  if (m_pBlock) bytes.assign(m_pBlock.get() + m_nPos, m_pBlock.get() + m_nLength);
  m_nPos = m_nLength;
  std::vector<char> rest;
  if (!ReadFileRest(m_pFile, rest)) {
    m_bFailed = true;
    bytes.clear();
    return false;
  }
  if (bytes.empty()) {
    bytes.swap(rest);
  } else {
    bytes.insert(bytes.end(), rest.begin(), rest.end());
  }
  return true;
}
