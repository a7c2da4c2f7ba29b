/*
 * Writes text files with CRLF line ends and reads them back with CRLF folded to LF. The writer
 * keeps a failure flag that every short write sets. Open clears the flag, and Close hands it to
 * the file's Commit. The reader takes lines, or the rest of the file, through a CFileLines bound
 * to its stream, which is rebuilt on every Open and Close.
 */
#include "platform/TextFile.h"

#include <cstdarg>
#include <vector>

#include "platform/FileSystem.h"

bool CTextFileWriter::Open(const std::string& path) {
  Close();
  m_bFailed = false;
  return m_file.Open(path);
}

void CTextFileWriter::Write(std::string_view text) {
  std::FILE* pFile = m_file.Stream();
  if (!pFile) return;
  size_t start = 0;
  // Each LF becomes CRLF: "a\nb" writes "a", "\r\n", "b"; after a trailing LF the last piece is
  // empty and nothing more is written.
  while (start <= text.size()) {
    size_t lf = text.find('\n', start);
    std::string_view piece = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    if (!piece.empty() && std::fwrite(piece.data(), 1, piece.size(), pFile) != piece.size()) m_bFailed = true;
    if (lf == std::string_view::npos) break;
    if (std::fwrite("\r\n", 1, 2, pFile) != 2) m_bFailed = true;
    start = lf + 1;
  }
}

void CTextFileWriter::Printf(const char* format, ...) {
  if (!IsOpen()) return;
  char small[512];
  va_list args;
  va_start(args, format);
  va_list copy;
  // vsnprintf consumes args, so a copy is kept for the second pass when the text needs 512 bytes
  // or more.
  va_copy(copy, args);
  int len = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (len < 0) {
    va_end(copy);
    m_bFailed = true;
    return;
  }
  if (static_cast<size_t>(len) < sizeof small) {
    va_end(copy);
    Write(std::string_view(small, static_cast<size_t>(len)));
    return;
  }
  std::vector<char> big(static_cast<size_t>(len) + 1);
  std::vsnprintf(big.data(), big.size(), format, copy);
  va_end(copy);
  Write(std::string_view(big.data(), static_cast<size_t>(len)));
}

bool CTextFileWriter::Close() {
  // Once closed, Close only reports the last result without touching the file.
  if (!IsOpen()) return !m_bFailed;
  if (!m_file.Commit(m_bFailed)) m_bFailed = true;
  return !m_bFailed;
}

CTextFileReader::~CTextFileReader() { Close(); }

bool CTextFileReader::Open(const std::string& path) {
  Close();
  m_pFile = fs_gbk::OpenFile(path, "rb");
  m_lines = CFileLines(m_pFile);
  return m_pFile != nullptr;
}

bool CTextFileReader::OpenRegular(const std::string& path) {
  Close();
  m_pFile = fs_gbk::OpenRegular(path);
  m_lines = CFileLines(m_pFile);
  return m_pFile != nullptr;
}

bool CTextFileReader::ReadLine(std::string& line) {
  line.clear();
  return m_pFile && m_lines.NextLine(line);
}

bool CTextFileReader::ReadAll(std::string& text) {
  std::vector<char> bytes;
  if (!m_pFile || !m_lines.Rest(bytes)) return false;
  text.clear();
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR stays.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  return true;
}

void CTextFileReader::Close() {
  if (m_pFile) std::fclose(m_pFile);
  m_pFile = nullptr;
  m_lines = CFileLines(nullptr);
}

bool ReadTextFile(const std::string& path, std::string& text) {
  CTextFileReader reader;
  std::string all;
  if (!reader.OpenRegular(path) || !reader.ReadAll(all)) return false;
  // The swap leaves text as it was whenever opening or reading fails.
  text.swap(all);
  return true;
}
