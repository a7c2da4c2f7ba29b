// Number conversion and block-wise line reading for the readers and the
// writer of vector and model files.

#include "TextNumbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

// Bytes a CFileLines reads at once.
constexpr size_t kBlockSize = size_t{1} << 18;

// White space as isspace gives it in the C locale.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads the decimal at `p` (after its sign) when its digits form an integer
// of at most 2^53 and its power of ten lies within 10^-22 .. 10^22: both are
// then exact doubles, and the one multiplication or division that joins them
// rounds correctly, to the double strtod gives. False for any other text.
bool ReadShortDecimal(const char* p, bool bNegative, const char** end, double& dValue) {
  uint64_t nDigits = 0;
  int nCount = 0, nScale = 0;
  const char* s = p;
  for (; IsDigit(*s); ++s, ++nCount) nDigits = nDigits * 10 + static_cast<uint64_t>(*s - '0');
  const bool bInteger = nCount > 0;
  if (*s == '.') {
    ++s;
    for (; IsDigit(*s); ++s, ++nCount, --nScale) nDigits = nDigits * 10 + static_cast<uint64_t>(*s - '0');
    if (!bInteger && nScale == 0) return false;  // "." alone
  }
  if (nCount > 19) return false;  // the digits might not fit
  if (*s == 'e' || *s == 'E') {
    const char* x = s + 1;
    bool bNegativeExponent = false;
    if (*x == '+' || *x == '-') bNegativeExponent = *x++ == '-';
    if (IsDigit(*x)) {
      int nExponent = 0;
      for (; IsDigit(*x); ++x) {
        if (nExponent > 1000) return false;
        nExponent = nExponent * 10 + (*x - '0');
      }
      nScale += bNegativeExponent ? -nExponent : nExponent;
      s = x;
    }  // else the 'e' is not part of the number
  }
  if (nDigits > (uint64_t{1} << 53) || nScale < -22 || nScale > 22) return false;
  double d = static_cast<double>(nDigits);
  d = nScale < 0 ? d / kExactPowers[-nScale] : d * kExactPowers[nScale];
  dValue = bNegative ? -d : d;
  *end = s;
  return true;
}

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
  // Short decimals, which is what the writers write, take the exact path;
  // from_chars reads the other plain decimal forms to the correctly rounded
  // double, as glibc's strtod does; the rare forms (a '+' sign, hexadecimal, "inf",
  // "nan", and numbers out of the double's range) go to strtod itself.
  const char* q = *s == '-' ? s + 1 : s;
  const bool bPlain = (IsDigit(*q) || *q == '.') && !(q[0] == '0' && (q[1] == 'x' || q[1] == 'X'));
  if (bPlain) {
    double dValue = 0.0;
    if (ReadShortDecimal(q, *s == '-', end, dValue)) return dValue;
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
