// Number conversion and in-memory lines for the readers and the writer of
// vector and model files.

#include "TextNumbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>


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

namespace {
constexpr size_t kBlockSize = size_t{1} << 18;
}  // namespace

CFileLines::CFileLines(std::FILE* pFile) : m_pFile(pFile), m_pBlock(new char[kBlockSize]) {}

bool CFileLines::Fill() {
  m_nPos = 0;
  m_nLength = std::fread(m_pBlock.get(), 1, kBlockSize, m_pFile);
  return m_nLength > 0;
}

bool CFileLines::Next(char* line, int nSize) {
  if (nSize < 1) return false;
  const size_t nWanted = static_cast<size_t>(nSize) - 1;
  size_t nCopied = 0;
  bool bAny = false;  // a character was read (fgets gives NULL only when none was)
  while (nCopied < nWanted) {
    if (m_nPos == m_nLength && !Fill()) break;
    bAny = true;
    const char* start = m_pBlock.get() + m_nPos;
    size_t n = std::min(nWanted - nCopied, m_nLength - m_nPos);
    const void* lf = std::memchr(start, '\n', n);
    if (lf) n = static_cast<size_t>(static_cast<const char*>(lf) - start) + 1;
    std::memcpy(line + nCopied, start, n);
    m_nPos += n;
    nCopied += n;
    if (lf) break;
  }
  if (!bAny && nWanted > 0) return false;
  line[nCopied] = '\0';
  return true;
}
