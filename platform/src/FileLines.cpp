#include "platform/FileLines.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Bytes a CFileLines reads at once.
constexpr size_t kBlockSize = size_t{1} << 16;

}  // namespace

bool RemainingFileSize(std::FILE* pFile, size_t& nSize) {
  struct stat info {};
  const long start = std::ftell(pFile);
  if (fstat(fileno(pFile), &info) != 0 || !S_ISREG(info.st_mode) || start < 0 || info.st_size < start) return false;
  nSize = static_cast<size_t>(info.st_size - start);
  return true;
}

std::vector<char> ReadFileRest(std::FILE* pFile) {
  std::vector<char> bytes;
  // A regular file is read in one go into a buffer of its size; anything
  // else, or a file that grows meanwhile, in blocks.
  size_t size = 0;
  if (RemainingFileSize(pFile, size) && size > 0) {
    bytes.resize(size);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), pFile));
  }
  char chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, pFile)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  return bytes;
}

bool CFileLines::Fill() {
  if (!m_pBlock) m_pBlock.reset(new char[kBlockSize]);
  m_nPos = 0;
  m_nLength = std::fread(m_pBlock.get(), 1, kBlockSize, m_pFile);
  return m_nLength > 0;
}

bool CFileLines::NextPiece(size_t nMax, std::string_view& piece) {
  if (m_nPos == m_nLength && !Fill()) return false;
  const char* start = m_pBlock.get() + m_nPos;
  size_t n = std::min(nMax, m_nLength - m_nPos);
  if (const void* lf = std::memchr(start, '\n', n)) n = static_cast<size_t>(static_cast<const char*>(lf) - start) + 1;
  m_nPos += n;
  piece = std::string_view(start, n);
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
    if (piece.back() == '\n') break;
  }
  if (!bAny && nWanted > 0) return false;
  line[nCopied] = '\0';
  return true;
}

bool CFileLines::NextLine(std::string& line) {
  line.clear();
  bool bAny = false, bEnded = false;
  std::string_view piece;
  while (NextPiece(SIZE_MAX, piece)) {
    bAny = true;
    if (piece.back() == '\n') {
      line.append(piece.data(), piece.size() - 1);
      bEnded = true;
      break;
    }
    line.append(piece);
  }
  if (bAny) m_bLineEnded = bEnded;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return bAny;
}

std::vector<char> CFileLines::Rest() {
  std::vector<char> bytes(m_pBlock.get() + m_nPos, m_pBlock.get() + m_nLength);
  m_nPos = m_nLength;
  std::vector<char> rest = ReadFileRest(m_pFile);
  if (bytes.empty()) return rest;
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}
