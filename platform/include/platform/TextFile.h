#pragma once
// Text files as the system writes and reads them: lines end in CR LF on disk;
// readers accept CR LF, bare LF and bare CR alike.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/FileLines.h"

// Writes a text file, replacing any file of that name once it is written
// whole (through CAtomicFile): until a successful Close the target keeps
// its old content, and a writer destroyed without Close leaves it so. Every
// "\n" written reaches the disk as CR LF.
class CTextFileWriter {
 public:
  CTextFileWriter() = default;
  CTextFileWriter(const CTextFileWriter&) = delete;
  CTextFileWriter& operator=(const CTextFileWriter&) = delete;

  // Closes a file still open (as Close does), then starts the GBK `path`
  // anew; returns false when it cannot be created.
  bool Open(const std::string& path);
  // Returns true while a file is open.
  bool IsOpen() const { return m_file.Stream() != nullptr; }
  // Writes `text`, each "\n" as CR LF. Does nothing when no file is open.
  void Write(std::string_view text);
  // Formats like printf and writes the result as Write does.
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Closes the file and puts it under its name. Returns false, leaving the
  // target as it was, when it could not be written completely; true when no
  // file was open and nothing failed since the last Open.
  bool Close();

 private:
  CAtomicFile m_file;
  bool m_bFailed = false;
};

// Reads a text file line by line, in large blocks.
class CTextFileReader {
 public:
  CTextFileReader() = default;
  ~CTextFileReader();
  CTextFileReader(const CTextFileReader&) = delete;
  CTextFileReader& operator=(const CTextFileReader&) = delete;

  // Opens the GBK `path`; returns false when it cannot be opened.
  bool Open(const std::string& path);
  // Opens the GBK `path` as Open does when it names a regular file, without
  // waiting (OpenRegularFile): the reading of a corpus document or a result
  // folder's file, where a pipe or a device is no such file. False for
  // anything else.
  bool OpenRegular(const std::string& path);
  bool IsOpen() const { return m_pFile != nullptr; }
  // Reads the next line without its line end (LF, CR LF or CR) into
  // `line`; returns false at the end of the file or when a read failed.
  bool ReadLine(std::string& line);
  // Whether the last line ReadLine read ended with a line end, as
  // CFileLines::LineEnded: false only for a last line cut short.
  bool LineEnded() const { return m_lines.LineEnded(); }
  // Whether a read of the file failed: the lines read are then not the
  // whole file, which counts as a file that could not be read.
  bool Failed() const { return m_lines.Failed(); }
  // Reads the whole rest of the file into `text` with every CR LF read as
  // LF, as a text-mode stream delivers it; false when no file is open or a
  // read failed.
  bool ReadAll(std::string& text);
  void Close();

 private:
  FILE* m_pFile = nullptr;
  CFileLines m_lines{nullptr};  // the lines of m_pFile
};

// Reads the whole text file `path` into `text` with every CR LF read as LF;
// false (text unchanged) when it cannot be opened or read, or is no regular
// file (as OpenRegular).
bool ReadTextFile(const std::string& path, std::string& text);
