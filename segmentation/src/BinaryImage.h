#pragma once
// The whole content of a binary data file in memory, read as little-endian
// int32 values and byte runs without ever reading past its end.

#include <cstdint>
#include <cstdio>
#include <vector>

// Returns every byte that can be read from `pFile` from its current position.
std::vector<char> ReadWholeFile(FILE* pFile);

class CBinaryImage {
 public:
  explicit CBinaryImage(const std::vector<char>& bytes) : m_bytes(bytes) {}

  // Bytes not read yet.
  size_t Remaining() const { return m_bytes.size() - m_nPos; }

  // Reads the next little-endian int32; false (nothing read) when fewer than
  // four bytes remain.
  bool ReadInt32(int32_t& value);

  // Reads `count` int32 values into `values`; false when fewer remain.
  bool ReadInt32s(size_t count, std::vector<int32_t>& values);

  // Returns the next `length` bytes and moves past them; nullptr (nothing
  // read) when fewer remain.
  const char* ReadBytes(size_t length);

 private:
  const std::vector<char>& m_bytes;
  size_t m_nPos = 0;
};
