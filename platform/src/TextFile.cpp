#include "platform/TextFile.h"

#include <cstdarg>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/RegularFile.h"

bool CTextFileWriter::Open(const std::string& path) {
  Close();
  m_bFailed = false;
  return m_file.Open(path);
}

void CTextFileWriter::Write(std::string_view text) {
  std::FILE* pFile = m_file.Stream();
  if (!pFile) return;
  size_t start = 0;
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
  m_pFile = OpenRegularFile(fs_gbk::NativePath(path).c_str());
  m_lines = CFileLines(m_pFile);
  return m_pFile != nullptr;
}

bool CTextFileReader::ReadLine(std::string& line) {
  line.clear();
  return m_pFile && m_lines.NextLine(line);
}

std::string CTextFileReader::ReadAll() {
  std::string out;
  if (!m_pFile) return out;
  const std::vector<char> text = m_lines.Rest();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

void CTextFileReader::Close() {
  if (m_pFile) std::fclose(m_pFile);
  m_pFile = nullptr;
  m_lines = CFileLines(nullptr);
}

bool ReadTextFile(const std::string& path, std::string& text) {
  CTextFileReader reader;
  if (!reader.OpenRegular(path)) return false;
  text = reader.ReadAll();
  return true;
}
