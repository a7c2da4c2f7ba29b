#include "BinaryImage.h"

std::vector<char> ReadWholeFile(FILE* pFile) {
  std::vector<char> bytes;
  char chunk[65536];
  size_t got = 0;
  while ((got = fread(chunk, 1, sizeof chunk, pFile)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  return bytes;
}

bool CBinaryImage::ReadInt32(int32_t& value) {
  if (Remaining() < 4) return false;
  uint32_t u = 0;
  for (int k = 3; k >= 0; --k) u = (u << 8) | static_cast<unsigned char>(m_bytes[m_nPos + k]);
  value = static_cast<int32_t>(u);
  m_nPos += 4;
  return true;
}

bool CBinaryImage::ReadInt32s(size_t count, std::vector<int32_t>& values) {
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
