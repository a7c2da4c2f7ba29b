#pragma once
// Reads a text as a stream of formatted fields, the way the C library's
// scanf family reads "params.dat" and "fsinfo.dat": each read skips leading
// white space, and a literal's blanks and line ends match any amount of
// white space, including none. Independent of the process locale.

#include <cstdint>
#include <string>
#include <string_view>

class CFieldScanner {
 public:
  explicit CFieldScanner(std::string text) : m_strText(std::move(text)) {}

  // Reads a run of non-white characters, at most `maxLength` of them, into
  // `word`; false when only white space is left.
  bool Word(std::string& word, size_t maxLength);
  // Reads an optionally signed decimal integer; out-of-range values clamp.
  bool Int(int64_t& value);
  // Reads an unsigned decimal as a 32-bit C library would: an optional sign,
  // a minus negating modulo 2^32, values beyond the range giving 4294967295.
  bool UInt32(uint32_t& value);
  // Reads a real number (fixed or exponent notation, optional sign).
  bool Real(double& value);
  // Matches `literal`: white space in it matches any white space, every
  // other character itself. False at the first character that differs.
  bool Literal(std::string_view literal);

 private:
  void SkipSpace();
  std::string m_strText;
  size_t m_nPos = 0;
};
