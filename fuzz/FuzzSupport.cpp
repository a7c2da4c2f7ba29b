/*
 * Each fuzzing process gets one scratch folder, and inputs are written as files below it. The
 * folder is made on the first ScratchFolder call and removed by the static object's destructor at
 * normal exit. Parent folders are created as needed, and any open, write or close failure aborts
 * the process instead of returning a partly written file.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

class CScratchFolder {
 public:
  CScratchFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "zarvic-fuzz-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so templ then names the folder it
    // created.
    if (!::mkdtemp(templ.data())) {
      std::perror("zarvic fuzz: no scratch folder");
      std::abort();
    }
    m_path = templ + "/";
  }
  ~CScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace

const std::string& ScratchFolder() {
  static const CScratchFolder folder;
  return folder.Path();
}

std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = ScratchFolder() + name;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::FILE* pFile = std::fopen(path.c_str(), "wb");
  // An empty input skips fwrite and still creates an empty file.
  if (!pFile || (size && std::fwrite(data, 1, size, pFile) != size) || std::fclose(pFile) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
  return path;
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
  return WriteScratchFile(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
