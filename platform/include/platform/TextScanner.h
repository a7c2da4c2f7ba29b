#pragma once
// Words and numbers in the notation of the C locale, whatever the process
// locale, by one scanner with two entry points:
// - CFieldScanner reads a text as a stream of formatted fields, the way the
//   C library's scanf family reads "params.dat" and "fsinfo.dat": lenient,
//   each read skipping leading white space;
// - ReadLong and ReadReal read one number at a position exactly as strtol
//   and strtod do, for the strict readers of vector and model files;
// and AppendInt and AppendReal write numbers as printf does.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace c_locale {

// White space as isspace gives it in the C locale.
inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal digit.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace c_locale

// Reads a text as a stream of formatted fields: each read skips leading
// white space, and a literal's blanks and line ends match any amount of
// white space, including none. The text must outlive the scanner.
class CFieldScanner {
 public:
  explicit CFieldScanner(std::string_view text) : m_text(text) {}
  explicit CFieldScanner(const char* text) : m_text(text) {}
  explicit CFieldScanner(const std::string& text) : m_text(text) {}
  explicit CFieldScanner(std::string&& text) = delete;  // would not outlive the scanner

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
  // Reads an optional sign and decimal digits after white space; the
  // magnitude saturates at 2^64 - 1. False (nothing read) without digits.
  bool SignedDigits(bool& bNegative, uint64_t& nMagnitude);
  const char* Here() const { return m_text.data() + m_nPos; }
  const char* Last() const { return m_text.data() + m_text.size(); }

  std::string_view m_text;
  size_t m_nPos = 0;
};

// Reads a decimal integer as strtol(p, end, 10) does: white space skipped, an
// optional sign, the digits; saturated at LONG_MIN and LONG_MAX. Without
// digits the result is 0 and *end is p. `last` is the end of the text,
// which holds a NUL there.
long ReadLong(const char* p, const char* last, const char** end);

// Reads a real as strtod(p, end) does, to the same double: white space
// skipped, an optional sign, decimal and hexadecimal notation, "inf" and
// "nan". Without a number the result is 0.0 and *end is p. `last` is the end
// of the text, which holds a NUL there.
double ReadReal(const char* p, const char* last, const char** end);

// Appends `n` as "%d" does.
void AppendInt(std::string& out, int n);
// Appends `d` as "%.<nDigits>g" does (nDigits 1 .. 40).
void AppendReal(std::string& out, double d, int nDigits);
