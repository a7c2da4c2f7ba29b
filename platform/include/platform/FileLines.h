#pragma once
// Reading an open file in large blocks: its whole rest at once, or line by
// line. Every reader of text and data files reads through here.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The size of `pFile` from its current position when it is a regular file;
// false otherwise.
bool RemainingFileSize(std::FILE* pFile, size_t& nSize);

// Returns every byte that can be read from `pFile` from its current position.
std::vector<char> ReadFileRest(std::FILE* pFile);

// Closes the file it holds.
struct CloseFile {
  void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using OwnedFile = std::unique_ptr<std::FILE, CloseFile>;

// The lines of an open file, read in large blocks.
class CFileLines {
 public:
  // Reads `pFile` from its position on; the caller keeps and closes it.
  explicit CFileLines(std::FILE* pFile) : m_pFile(pFile) {}

  // Reads into `line` what fgets(line, nSize, pFile) would read: at most
  // nSize - 1 characters, up to and including the next line feed, ended by
  // a NUL. False at the end of the file.
  bool Next(char* line, int nSize);

  // Reads the next line into `line` without its line end (a line feed, and
  // a carriage return right before it or at the end of the file). False at
  // the end of the file.
  bool NextLine(std::string& line);

  // Whether the last line NextLine read ended with a line feed (true before
  // the first line): false only for a last line that the end of the file
  // cut short. The call that finds the end of the file changes nothing.
  bool LineEnded() const { return m_bLineEnded; }

  // Returns the whole rest of the file.
  std::vector<char> Rest();

  // Hands out in `piece` the next bytes of the file, at most `nMax` (at
  // least 1) of them, up to and including the next line feed, without
  // copying them; they stay valid until the next read. False at the end of
  // the file.
  bool NextPiece(size_t nMax, std::string_view& piece);

 private:
  // Reads the next block; false at the end of the file.
  bool Fill();

  std::FILE* m_pFile;
  std::unique_ptr<char[]> m_pBlock;  // allocated by the first read
  size_t m_nPos = 0, m_nLength = 0;
  bool m_bLineEnded = true;
};
