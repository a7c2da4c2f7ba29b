#pragma once
// Numbers in the notation of the C locale, read and written as strtol, strtod
// and printf do it, without their cost per call; and the lines of a text held
// in memory, handed out as fgets hands out the lines of a file.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Reads a decimal integer as strtol(p, end, 10) does: white space skipped, an
// optional sign, the digits; saturated at LONG_MIN and LONG_MAX. Without
// digits the result is 0 and *end is p.
long ReadLong(const char* p, const char** end);

// Reads a real as strtod(p, end) does, to the same double: white space
// skipped, an optional sign, decimal and hexadecimal notation, "inf" and
// "nan". Without a number the result is 0.0 and *end is p. `last` is the end
// of the text (its NUL).
double ReadReal(const char* p, const char* last, const char** end);

// Appends `n` as "%d" does.
void AppendInt(std::string& out, int n);
// Appends `d` as "%.<nDigits>g" does (nDigits 1 .. 40).
void AppendReal(std::string& out, double d, int nDigits);

// Appends the open file `pFile` from its position to its end to `text`; an
// exception (out of memory) closes `pFile` before it leaves.
void ReadRestOrClose(std::FILE* pFile, std::string& text);
// Reads the whole file `path` (GBK) into `text`; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& text);

// The lines of a text in memory.
class CTextLines {
 public:
  explicit CTextLines(std::string_view text) : m_text(text) {}
  // Copies into `line` what fgets(line, nSize, ...) would read from the
  // rest of the text: at most nSize - 1 characters, up to and including the
  // next line feed, ended by a NUL. False at the end of the text.
  bool Next(char* line, int nSize);

 private:
  std::string_view m_text;
  size_t m_nPos = 0;
};
