#pragma once
// Little-endian integers appended to or patched into a byte string, as the
// binary formats of the workbook writer store them.

#include <cstdint>
#include <string>

namespace little_endian {

inline void Put8(std::string& out, uint32_t value) { out.push_back(static_cast<char>(value & 0xFF)); }

inline void Put16(std::string& out, uint32_t value) {
  Put8(out, value);
  Put8(out, value >> 8);
}

inline void Put32(std::string& out, uint32_t value) {
  Put16(out, value);
  Put16(out, value >> 16);
}

// Overwrites the four bytes at `offset` with `value`.
inline void Set32(std::string& out, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace little_endian
