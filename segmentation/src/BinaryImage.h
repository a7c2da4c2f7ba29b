#pragma once
// The whole content of a binary data file in memory, read as little-endian
// int32 values and byte runs without ever reading past its end.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/FileLines.h"

// Reads a binary file front to back through a buffer of fixed size, so that
// no copy of the whole file is held; knows how many bytes are left.
class CFileReader {
 public:
  static constexpr size_t kBufferBytes = 65536;

  // Reads `pFile` from its current position; it holds `nSize` more bytes.
  CFileReader(FILE* pFile, size_t nSize) : m_pFile(pFile), m_nRemaining(nSize) {}

  // Bytes of the file not read yet.
  size_t Remaining() const { return m_nRemaining; }

  // The next `n` bytes (at most kBufferBytes) without reading past them;
  // null when the file ends first.
  const char* Peek(size_t n) {
    if (m_nRemaining < n) return nullptr;
    if (m_nEnd - m_nBegin < n && !Fill(n)) return nullptr;
    return m_buffer + m_nBegin;
  }

  // Moves past `n` bytes that Peek made available.
  void Skip(size_t n) {
    m_nBegin += n;
    m_nRemaining -= n;
  }

  // Copies the next `n` bytes into `target`; false when the file ends first.
  bool Read(char* target, size_t n);

  // Moves past the next `n` bytes; false when the file ends first.
  bool Discard(size_t n);

 private:
  // Makes at least `n` bytes (at most kBufferBytes) readable from m_nBegin.
  bool Fill(size_t n);
  // Moves past the next `n` bytes, copying them to `target` unless it is
  // null; false when the file ends first.
  bool Take(char* target, size_t n);

  FILE* m_pFile;
  size_t m_nRemaining;
  char m_buffer[kBufferBytes];
  size_t m_nBegin = 0;
  size_t m_nEnd = 0;
};

// The little-endian int32 at `p`.
inline int32_t LittleEndianInt32(const char* p) {
  uint32_t u = 0;
  std::memcpy(&u, p, 4);
  if constexpr (std::endian::native == std::endian::big) u = __builtin_bswap32(u);
  return static_cast<int32_t>(u);
}

class CBinaryImage {
 public:
  explicit CBinaryImage(const std::vector<char>& bytes) : m_bytes(bytes) {}

  // Bytes not read yet.
  size_t Remaining() const { return m_bytes.size() - m_nPos; }

  // Reads the next little-endian int32; false (nothing read) when fewer than
  // four bytes remain.
  bool ReadInt32(int32_t& value) {
    if (Remaining() < 4) return false;
    value = LittleEndianInt32(m_bytes.data() + m_nPos);
    m_nPos += 4;
    return true;
  }

  // Reads `count` int32 values into `values`; false when fewer remain.
  bool ReadInt32s(size_t count, std::vector<int32_t>& values);

  // Returns the next `length` bytes and moves past them; nullptr (nothing
  // read) when fewer remain.
  const char* ReadBytes(size_t length);

 private:
  const std::vector<char>& m_bytes;
  size_t m_nPos = 0;
};
