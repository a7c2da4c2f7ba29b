/*
 * Bounds-checked reading of binary data: CBinaryImage reads int32 values and byte runs from a file
 * held in memory, and CFileReader streams a file through its fixed buffer, with Read and Discard
 * both going through Take, which refills that buffer by Fill.
 */
#include "BinaryImage.h"

#include <algorithm>

bool CBinaryImage::ReadInt32s(size_t count, std::vector<int32_t>& values) {
  // Comparing Remaining() / 4 with count, rather than count * 4 with Remaining(), keeps a huge
  // count from overflowing.
  if (Remaining() / 4 < count) return false;
  values.resize(count);
  for (int32_t& v : values) ReadInt32(v);
  return true;
}

const char* CBinaryImage::ReadBytes(size_t length) {
  if (Remaining() < length) return nullptr;
  const char* p = m_bytes.data() + m_nPos;
  m_nPos += length;
  return p;
}

bool CFileReader::Fill(size_t n) {
  if (m_nEnd - m_nBegin >= n) return true;
  std::memmove(m_buffer, m_buffer + m_nBegin, m_nEnd - m_nBegin);
  m_nEnd -= m_nBegin;
  m_nBegin = 0;
  while (m_nEnd < n) {
    const size_t got = fread(m_buffer + m_nEnd, 1, sizeof m_buffer - m_nEnd, m_pFile);
    if (got == 0) return false;
    m_nEnd += got;
  }
  return true;
}

bool CFileReader::Take(char* target, size_t n) {
  // Asking for more than is left fails at once and zeroes m_nRemaining, so every later read fails
  // too.
  if (m_nRemaining < n) {
    m_nRemaining = 0;
    return false;
  }
  m_nRemaining -= n;
  while (n > 0) {
    if (m_nBegin == m_nEnd && !Fill(1)) {
      m_nRemaining = 0;
      return false;
    }
    const size_t part = std::min(n, m_nEnd - m_nBegin);
    if (target) {
      std::memcpy(target, m_buffer + m_nBegin, part);
      target += part;
    }
    m_nBegin += part;
    n -= part;
  }
  return true;
}

bool CFileReader::Read(char* target, size_t n) { return Take(target, n); }

bool CFileReader::Discard(size_t n) { return Take(nullptr, n); }
