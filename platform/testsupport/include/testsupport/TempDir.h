#pragma once
// A fresh folder under the system's temporary directory for one test,
// removed with everything in it when the object goes away.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

  // The sorted names (UTF-8) of the entries of the folder at `relative`
  // (the temporary folder itself when empty), so that a test can see that a
  // failed write left no file behind, not even a temporary one.
  std::vector<std::string> Names(const std::string& relative = std::string()) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(m_path) / std::filesystem::u8path(relative), ec))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string m_path;
};
