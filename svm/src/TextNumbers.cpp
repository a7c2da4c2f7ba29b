// Number conversion and in-memory lines for the readers and the writer of
// vector and model files.

#include "TextNumbers.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/FileSystem.h"

namespace {

// White space as isspace gives it in the C locale.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

long ReadLong(const char* p, const char** end) {
  const char* s = p;
  while (IsCSpace(*s)) ++s;
  bool bNegative = false;
  if (*s == '+' || *s == '-') bNegative = *s++ == '-';
  if (!IsDigit(*s)) {
    *end = p;
    return 0;
  }
  const char* digits = s;
  while (IsDigit(*s)) ++s;
  *end = s;
  unsigned long long nMagnitude = 0;
  const auto [ptr, ec] = std::from_chars(digits, s, nMagnitude);
  (void)ptr;
  constexpr unsigned long long nMax = static_cast<unsigned long long>(LONG_MAX);
  if (bNegative) {
    if (ec != std::errc() || nMagnitude > nMax + 1) return LONG_MIN;
    return nMagnitude == nMax + 1 ? LONG_MIN : -static_cast<long>(nMagnitude);
  }
  if (ec != std::errc() || nMagnitude > nMax) return LONG_MAX;
  return static_cast<long>(nMagnitude);
}

double ReadReal(const char* p, const char* last, const char** end) {
  const char* s = p;
  while (IsCSpace(*s)) ++s;
  // from_chars reads the plain decimal forms to the correctly rounded double,
  // as glibc's strtod does; the rare forms (a '+' sign, hexadecimal, "inf",
  // "nan", and numbers out of the double's range) go to strtod itself.
  const char* q = *s == '-' ? s + 1 : s;
  const bool bPlain = (IsDigit(*q) || *q == '.') && !(q[0] == '0' && (q[1] == 'x' || q[1] == 'X'));
  if (bPlain) {
    double dValue = 0.0;
    const auto [ptr, ec] = std::from_chars(s, last, dValue, std::chars_format::general);
    if (ec == std::errc()) {
      *end = ptr;
      return dValue;
    }
  }
  char* strtodEnd = nullptr;
  const double dValue = std::strtod(p, &strtodEnd);
  *end = strtodEnd;
  return dValue;
}

void AppendInt(std::string& out, int n) {
  char buf[16];
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, n);
  (void)ec;
  out.append(buf, ptr);
}

void AppendReal(std::string& out, double d, int nDigits) {
  // to_chars with a precision writes exactly what printf's "%.<precision>g" writes.
  char buf[64];
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, nDigits);
  if (ec == std::errc()) {
    out.append(buf, ptr);
    return;
  }
  const int n = std::snprintf(buf, sizeof buf, "%.*g", nDigits, d);
  if (n > 0) out.append(buf, static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1);
}

static void ReadRest(std::FILE* pFile, std::string& text) {
  // Reads straight into the string; a reserved capacity (the file's size
  // plus one) is taken in a single read.
  for (;;) {
    const size_t nOld = text.size();
    size_t nChunk = size_t{1} << 16;
    if (text.capacity() - nOld > nChunk) nChunk = text.capacity() - nOld;
    text.resize(nOld + nChunk);
    const size_t n = std::fread(text.data() + nOld, 1, nChunk, pFile);
    text.resize(nOld + n);
    if (n < nChunk) break;  // the end of the file, or a read error: what was read stands
  }
}

void ReadRestOrClose(std::FILE* pFile, std::string& text) {
  try {
    ReadRest(pFile, text);
  } catch (...) {
    std::fclose(pFile);  // out of memory: the caller's handler sees the exception, the file is not left open
    throw;
  }
}

static void ReserveOrClose(std::FILE* pFile, std::string& text, size_t nSize) {
  try {
    text.reserve(nSize);
  } catch (...) {
    std::fclose(pFile);
    throw;
  }
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  text.clear();
  std::FILE* pFile = fs_gbk::OpenFile(path, "r");
  if (!pFile) return false;
  if (std::fseek(pFile, 0, SEEK_END) == 0) {
    const long nSize = std::ftell(pFile);
    std::rewind(pFile);
    if (nSize > 0) ReserveOrClose(pFile, text, static_cast<size_t>(nSize) + 1);
  }
  ReadRestOrClose(pFile, text);
  std::fclose(pFile);
  return true;
}

bool CTextLines::Next(char* line, int nSize) {
  if (m_nPos >= m_text.size() || nSize < 1) return false;
  const char* start = m_text.data() + m_nPos;
  size_t n = m_text.size() - m_nPos;
  if (n > static_cast<size_t>(nSize) - 1) n = static_cast<size_t>(nSize) - 1;
  if (const void* lf = std::memchr(start, '\n', n)) n = static_cast<size_t>(static_cast<const char*>(lf) - start) + 1;
  std::memcpy(line, start, n);
  line[n] = '\0';
  m_nPos += n;
  return true;
}
