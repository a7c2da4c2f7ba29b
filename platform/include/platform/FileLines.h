#pragma once
// Reading an open file in large blocks: its whole rest at once, or line by
// line. Every reader of text and data files reads through here. A line ends
// at a line feed (LF), a carriage return and line feed (CR LF), or a
// carriage return alone (CR); a CR LF is one line end also where the two
// bytes fall into different blocks. A read that fails is a failure, never
// the end of the file: what came before it is not the whole file.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The size of `pFile` from its current position when it is a regular file;
// false otherwise.
bool RemainingFileSize(std::FILE* pFile, size_t& nSize);

// Reads into `bytes` every byte that can be read from `pFile` from its
// current position. Returns false, with `bytes` empty, when a read failed.
bool ReadFileRest(std::FILE* pFile, std::vector<char>& bytes);

// Closes the file it holds.
struct CloseFile {
  void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using OwnedFile = std::unique_ptr<std::FILE, CloseFile>;

// The lines of an open file, read in large blocks. Every reading call
// returns false at the end of the file and after a read failed; Failed
// tells the two apart.
class CFileLines {
 public:
  // Reads `pFile` from its position on; the caller keeps and closes it.
  explicit CFileLines(std::FILE* pFile) : m_pFile(pFile) {}

  // Reads into `line` what fgets(line, nSize, pFile) would read, with a
  // line ending at any of the three line ends: at most nSize - 1
  // characters, up to and including the next line end, ended by a NUL.
  // False at the end of the file.
  bool Next(char* line, int nSize);

  // Reads the next line into `line` without its line end. False at the end
  // of the file.
  bool NextLine(std::string& line);

  // Whether the last line NextLine read ended with a line end (true before
  // the first line): false only for a last line that the end of the file
  // cut short. The call that finds the end of the file changes nothing.
  bool LineEnded() const { return m_bLineEnded; }

  // Whether a read of the file failed. The reading calls stop there, so the
  // lines handed out are not the whole file.
  bool Failed() const { return m_bFailed; }

  // Reads the whole rest of the file into `bytes`; false, with `bytes`
  // empty, when a read failed.
  bool Rest(std::vector<char>& bytes);

  // Hands out in `piece` the next bytes of the file, at most `nMax` (at
  // least 1) of them, up to and including the next line end, without
  // copying them; they stay valid until the next read. A piece that ends in
  // a CR ends a line (a LF after it has not fit into nMax). False at the
  // end of the file.
  bool NextPiece(size_t nMax, std::string_view& piece);

 private:
  // Reads the next block after the unread bytes of the current one (at
  // most the CR that ended it); false when it holds nothing or the read
  // failed.
  bool Fill();
  // The position in the block of the next `c` at or after m_nPos, or
  // m_nLength when the block holds none; `nFound` remembers the last answer.
  size_t Find(char c, size_t& nFound);

  std::FILE* m_pFile;
  std::unique_ptr<char[]> m_pBlock;  // allocated by the first read
  size_t m_nPos = 0, m_nLength = 0;
  // The positions of the next LF and CR, as Find last found them; each
  // block is searched once from front to back.
  size_t m_nNextLf = 0, m_nNextCr = 0;
  bool m_bAtEnd = false;  // the last read reached the end of the file
  bool m_bFailed = false;
  bool m_bLineEnded = true;
};
