#pragma once
// Numbers in the notation of the C locale, read and written as strtol, strtod
// and printf do it, without their cost per call; and the lines of a file,
// read in large blocks and handed out as fgets hands them out.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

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

// Closes the file it holds.
struct CloseFile {
  void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using OwnedFile = std::unique_ptr<std::FILE, CloseFile>;

// The lines of an open text file, read in large blocks.
class CFileLines {
 public:
  // Reads `pFile` from its position on; the caller keeps and closes it.
  explicit CFileLines(std::FILE* pFile);
  // Reads into `line` what fgets(line, nSize, pFile) would read: at most
  // nSize - 1 characters, up to and including the next line feed, ended by
  // a NUL. False at the end of the file.
  bool Next(char* line, int nSize);

 private:
  bool Fill();

  std::FILE* m_pFile;
  std::unique_ptr<char[]> m_pBlock;
  size_t m_nPos = 0, m_nLength = 0;
};
