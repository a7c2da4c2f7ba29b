#pragma once
// A fresh folder under the system's temporary directory for one test,
// removed with everything in it when the object goes away.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class CTempDir {
 public:
  CTempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "zarvic-test-XXXXXX").string();
    char* made = ::mkdtemp(templ.data());
    m_path = made ? made : "";
  }
  ~CTempDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  CTempDir(const CTempDir&) = delete;
  CTempDir& operator=(const CTempDir&) = delete;

  // The folder as a string ending with '/' (plain ASCII, so also valid GBK).
  std::string Folder() const { return m_path + "/"; }

  // Writes `bytes` to the file at `relative` (UTF-8 path), creating folders on the way.
  void WriteFile(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(m_path) / std::filesystem::u8path(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  // Creates the folder at `relative` (UTF-8 path).
  void MakeFolder(const std::string& relative) const {
    std::filesystem::create_directories(std::filesystem::path(m_path) / std::filesystem::u8path(relative));
  }

  // Returns the bytes of the file at `relative` (UTF-8 path), empty when missing.
  std::string ReadFile(const std::string& relative) const {
    std::ifstream in(std::filesystem::path(m_path) / std::filesystem::u8path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(std::filesystem::path(m_path) / std::filesystem::u8path(relative));
  }

 private:
  std::string m_path;
};
