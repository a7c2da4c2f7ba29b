#include "BinaryImage.h"

#include <sys/stat.h>

std::vector<char> ReadWholeFile(FILE* pFile) {
  std::vector<char> bytes;
  // A regular file is read in one go into a buffer of its size; anything
  // else, or a file that grows meanwhile, in chunks.
  struct stat info {};
  const long start = ftell(pFile);
  if (fstat(fileno(pFile), &info) == 0 && S_ISREG(info.st_mode) && start >= 0 && info.st_size > start) {
    bytes.resize(static_cast<size_t>(info.st_size - start));
    bytes.resize(fread(bytes.data(), 1, bytes.size(), pFile));
  }
  char chunk[65536];
  size_t got = 0;
  while ((got = fread(chunk, 1, sizeof chunk, pFile)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  return bytes;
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
