#include "platform/TextScanner.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

using c_locale::IsDigit;
using c_locale::IsSpace;

namespace {

// The texts the scanner reads end at `last`. A field's text may go on
// beyond it (kBounded: every read checks the end); the strict readers' texts
// hold a NUL at `last`, which ends every run of digits and white space by
// itself, so that their reads need no check.
template <bool kBounded>
char At(const char* p, const char* last) {
  if constexpr (kBounded) return p < last ? *p : '\0';
  (void)last;
  return *p;
}

template <bool kBounded>
const char* SkipSpace(const char* p, const char* last) {
  while (IsSpace(At<kBounded>(p, last))) ++p;
  return p;
}

// Reads an optional sign and the decimal digits after it at `p`; the
// magnitude saturates at 2^64 - 1. Returns the end of the digits, or p when
// no digit follows the sign.
template <bool kBounded>
const char* ScanSignedDigits(const char* p, const char* last, bool& bNegative, uint64_t& nMagnitude) {
  const char* s = p;
  bNegative = false;
  if (At<kBounded>(s, last) == '+' || At<kBounded>(s, last) == '-') bNegative = *s++ == '-';
  const char* const digits = s;
  while (IsDigit(At<kBounded>(s, last))) ++s;
  if (s == digits) return p;
  // 19 digits always fit; beyond them every digit checks for overflow.
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  nMagnitude = 0;
  const char* d = digits;
  for (; d < s && d - digits < 19; ++d) nMagnitude = nMagnitude * 10 + static_cast<uint64_t>(*d - '0');
  for (; d < s; ++d) {
    const uint64_t digit = static_cast<uint64_t>(*d - '0');
    nMagnitude = nMagnitude > (kMax - digit) / 10 ? kMax : nMagnitude * 10 + digit;
  }
  return s;
}

// The signed value of a magnitude, clamped to the range of int64_t.
int64_t ClampedInt64(bool bNegative, uint64_t nMagnitude) {
  constexpr uint64_t kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
  if (bNegative) return nMagnitude >= kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(nMagnitude);
  return nMagnitude >= kLimit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(nMagnitude);
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads the unsigned decimal at `p` when its digits form an integer of at
// most 2^53 and its power of ten lies within 10^-22 .. 10^22: both are then
// exact doubles, and the one multiplication or division that joins them
// rounds correctly, to the double strtod and from_chars give. False for any
// other text.
template <bool kBounded>
bool ReadShortDecimal(const char* p, const char* last, const char** end, double& dValue) {
  uint64_t nDigits = 0;
  int nCount = 0, nScale = 0;
  const char* s = p;
  for (; IsDigit(At<kBounded>(s, last)); ++s, ++nCount) nDigits = nDigits * 10 + static_cast<uint64_t>(*s - '0');
  if (At<kBounded>(s, last) == '.') {
    ++s;
    for (; IsDigit(At<kBounded>(s, last)); ++s, ++nCount, --nScale) nDigits = nDigits * 10 + static_cast<uint64_t>(*s - '0');
  }
  if (nCount == 0) return false;  // no digit: "." alone, or no number at all
  if (nCount > 19) return false;  // the digits might not fit
  if (At<kBounded>(s, last) == 'e' || At<kBounded>(s, last) == 'E') {
    const char* x = s + 1;
    bool bNegativeExponent = false;
    if (At<kBounded>(x, last) == '+' || At<kBounded>(x, last) == '-') bNegativeExponent = *x++ == '-';
    if (IsDigit(At<kBounded>(x, last))) {
      int nExponent = 0;
      for (; IsDigit(At<kBounded>(x, last)); ++x) {
        if (nExponent > 1000) return false;
        nExponent = nExponent * 10 + (*x - '0');
      }
      nScale += bNegativeExponent ? -nExponent : nExponent;
      s = x;
    }  // else the 'e' is not part of the number
  }
  if (nDigits > (uint64_t{1} << 53) || nScale < -22 || nScale > 22) return false;
  const double d = static_cast<double>(nDigits);
  dValue = nScale < 0 ? d / kExactPowers[-nScale] : d * kExactPowers[nScale];
  *end = s;
  return true;
}

// Reads the unsigned real at `p` as from_chars does in its general format
// (fixed or exponent notation, "inf", "nan"): short decimals, which is what
// the writers write, by the exact path, the rest by from_chars.
template <bool kBounded>
std::from_chars_result ScanUnsignedReal(const char* p, const char* last, double& dValue) {
  const char* end = nullptr;
  if (ReadShortDecimal<kBounded>(p, last, &end, dValue)) return {end, std::errc()};
  return std::from_chars(p, last, dValue, std::chars_format::general);
}

}  // namespace

void CFieldScanner::SkipSpace() { m_nPos = static_cast<size_t>(::SkipSpace<true>(Here(), Last()) - m_text.data()); }

bool CFieldScanner::Word(std::string& word, size_t maxLength) {
  SkipSpace();
  size_t start = m_nPos;
  while (m_nPos < m_text.size() && !IsSpace(m_text[m_nPos]) && m_nPos - start < maxLength) ++m_nPos;
  if (m_nPos == start) return false;
  word.assign(m_text, start, m_nPos - start);
  return true;
}

bool CFieldScanner::SignedDigits(bool& bNegative, uint64_t& nMagnitude) {
  SkipSpace();
  const char* end = ScanSignedDigits<true>(Here(), Last(), bNegative, nMagnitude);
  if (end == Here()) return false;
  m_nPos = static_cast<size_t>(end - m_text.data());
  return true;
}

bool CFieldScanner::Int(int64_t& value) {
  bool bNegative = false;
  uint64_t nMagnitude = 0;
  if (!SignedDigits(bNegative, nMagnitude)) return false;
  value = ClampedInt64(bNegative, nMagnitude);
  return true;
}

bool CFieldScanner::UInt32(uint32_t& value) {
  bool bNegative = false;
  uint64_t nMagnitude = 0;
  if (!SignedDigits(bNegative, nMagnitude)) return false;
  if (nMagnitude > std::numeric_limits<uint32_t>::max()) {
    value = std::numeric_limits<uint32_t>::max();
  } else {
    value = static_cast<uint32_t>(bNegative ? (0u - static_cast<uint32_t>(nMagnitude)) : nMagnitude);
  }
  return true;
}

bool CFieldScanner::Real(double& value) {
  SkipSpace();
  const char* p = Here();
  const char* const last = Last();
  bool negative = false;
  if (p < last && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p < last && (*p == '+' || *p == '-')) return false;
  double parsed = 0.0;
  auto [end, ec] = ScanUnsignedReal<true>(p, last, parsed);
  if (end == p) return false;
  if (ec == std::errc::result_out_of_range) {
    parsed = std::numeric_limits<double>::infinity();
    bool tiny = false;
    for (const char* c = p; c < end; ++c)
      if (*c == 'e' || *c == 'E') tiny = c + 1 < end && c[1] == '-';
    if (tiny) parsed = 0.0;
  }
  m_nPos = static_cast<size_t>(end - m_text.data());
  value = negative ? -parsed : parsed;
  return true;
}

bool CFieldScanner::Literal(std::string_view literal) {
  for (char c : literal) {
    if (IsSpace(c)) {
      SkipSpace();
    } else if (m_nPos < m_text.size() && m_text[m_nPos] == c) {
      ++m_nPos;
    } else {
      return false;
    }
  }
  return true;
}

long ReadLong(const char* p, const char* last, const char** end) {
  bool bNegative = false;
  uint64_t nMagnitude = 0;
  const char* s = SkipSpace<false>(p, last);
  const char* digitsEnd = ScanSignedDigits<false>(s, last, bNegative, nMagnitude);
  if (digitsEnd == s) {
    *end = p;
    return 0;
  }
  *end = digitsEnd;
  static_assert(sizeof(long) == sizeof(int64_t));
  return static_cast<long>(ClampedInt64(bNegative, nMagnitude));
}

double ReadReal(const char* p, const char* last, const char** end) {
  const char* s = SkipSpace<false>(p, last);
  // Short and plain decimals are read by the scanner, to the correctly
  // rounded double glibc's strtod gives; the rare forms (a '+' sign,
  // hexadecimal, "inf", "nan", and numbers out of the double's range) go to
  // strtod itself.
  const bool bNegative = *s == '-';
  const char* q = bNegative ? s + 1 : s;
  const bool bPlain = (IsDigit(*q) || *q == '.') && !(q[0] == '0' && (q[1] == 'x' || q[1] == 'X'));
  if (bPlain) {
    double dValue = 0.0;
    const auto [ptr, ec] = ScanUnsignedReal<false>(q, last, dValue);
    if (ec == std::errc()) {
      *end = ptr;
      return bNegative ? -dValue : dValue;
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
