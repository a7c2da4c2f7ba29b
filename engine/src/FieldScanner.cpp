/*
 * Reads whitespace-separated fields from held text by advancing one position through it. Every
 * reader first skips whitespace. Word and the numeric readers leave the position just past that
 * whitespace when they fail and just past the field when they succeed. The numeric readers clamp
 * out-of-range values instead of failing.
 */
#include "engine/FieldScanner.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace {
// Matches the six characters that std::isspace accepts in the C locale, with no dependence on
// locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

void CFieldScanner::SkipSpace() {
  while (m_nPos < m_strText.size() && IsSpace(m_strText[m_nPos])) ++m_nPos;
}

bool CFieldScanner::Word(std::string& word, size_t maxLength) {
  SkipSpace();
  size_t start = m_nPos;
  while (m_nPos < m_strText.size() && !IsSpace(m_strText[m_nPos]) && m_nPos - start < maxLength) ++m_nPos;
  if (m_nPos == start) return false;
  word.assign(m_strText, start, m_nPos - start);
  return true;
}

bool CFieldScanner::Int(int64_t& value) {
  SkipSpace();
  size_t p = m_nPos;
  bool negative = false;
  if (p < m_strText.size() && (m_strText[p] == '+' || m_strText[p] == '-')) negative = m_strText[p++] == '-';
  if (p >= m_strText.size() || !IsDigit(m_strText[p])) return false;
  // kLimit is 2^63, the magnitude of the int64_t minimum, so "-9223372036854775808" parses
  // exactly.
  constexpr uint64_t kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
  uint64_t magnitude = 0;
  for (; p < m_strText.size() && IsDigit(m_strText[p]); ++p)
    magnitude = magnitude > kLimit / 10 ? kLimit : std::min<uint64_t>(kLimit, magnitude * 10 + (m_strText[p] - '0'));
  m_nPos = p;
  if (negative) {
    value = magnitude >= kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
  } else {
    value = magnitude >= kLimit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(magnitude);
  }
  return true;
}

bool CFieldScanner::UInt32(uint32_t& value) {
  SkipSpace();
  size_t p = m_nPos;
  bool negative = false;
  if (p < m_strText.size() && (m_strText[p] == '+' || m_strText[p] == '-')) negative = m_strText[p++] == '-';
  if (p >= m_strText.size() || !IsDigit(m_strText[p])) return false;
  uint64_t magnitude = 0;
  bool overflow = false;
  for (; p < m_strText.size() && IsDigit(m_strText[p]); ++p) {
    magnitude = magnitude * 10 + static_cast<uint64_t>(m_strText[p] - '0');
    if (magnitude > std::numeric_limits<uint32_t>::max()) {
      overflow = true;
      // Capping magnitude at the 32-bit maximum keeps magnitude * 10 + 9 well within 64 bits for
      // any number of digits.
      magnitude = std::numeric_limits<uint32_t>::max();
    }
  }
  m_nPos = p;
  if (overflow) {
    value = std::numeric_limits<uint32_t>::max();
  } else {
    // A negative value wraps modulo 2^32, so "-1" gives 4294967295; an overflowing negative value
    // still yields the maximum.
    value = static_cast<uint32_t>(negative ? (0u - static_cast<uint32_t>(magnitude)) : magnitude);
  }
  return true;
}

bool CFieldScanner::Real(double& value) {
  SkipSpace();
  size_t p = m_nPos;
  bool negative = false;
  if (p < m_strText.size() && (m_strText[p] == '+' || m_strText[p] == '-')) negative = m_strText[p++] == '-';
  // A second sign is refused because from_chars itself accepts a leading '-', and "--5" would
  // otherwise come out as 5.
  if (p < m_strText.size() && (m_strText[p] == '+' || m_strText[p] == '-')) return false;
  double parsed = 0.0;
  const char* first = m_strText.data() + p;
  auto [end, ec] = std::from_chars(first, m_strText.data() + m_strText.size(), parsed, std::chars_format::general);
  if (end == first) return false;
  // The exponent sign tells overflow from underflow, and the last 'e' seen decides: "1e999"
  // becomes infinity and "1e-999" becomes 0.
  if (ec == std::errc::result_out_of_range) {
    parsed = std::numeric_limits<double>::infinity();
    bool tiny = false;
    for (const char* c = first; c < end; ++c)
      if (*c == 'e' || *c == 'E') tiny = c + 1 < end && c[1] == '-';
    if (tiny) parsed = 0.0;
  }
  m_nPos = static_cast<size_t>(end - m_strText.data());
  value = negative ? -parsed : parsed;
  return true;
}

bool CFieldScanner::Literal(std::string_view literal) {
  for (char c : literal) {
    // A space in the literal matches any run of whitespace, including none. On a mismatch the
    // position stays after the characters already matched.
    if (IsSpace(c)) {
      SkipSpace();
    } else if (m_nPos < m_strText.size() && m_strText[m_nPos] == c) {
      ++m_nPos;
    } else {
      return false;
    }
  }
  return true;
}
