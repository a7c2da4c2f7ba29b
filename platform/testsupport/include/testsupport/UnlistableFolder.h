#pragma once
// A folder that the listing of its parent shows but that cannot be listed
// itself, whoever runs the test (root as well, whom no permission stops):
// its parent lies so deep inside a CTempDir that the folder's own path is
// longer than the system opens.

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "testsupport/TempDir.h"

class CUnlistableFolder {
 public:
  // Makes the deep parent under `top` inside `dir` and the folder in it.
  // The parent leaves room for paths of about 140 bytes inside it, so a test
  // can put other folders and documents beside the unlistable one.
  explicit CUnlistableFolder(const CTempDir& dir, const std::string& top = "deep") : m_strName(250, 'c') {
    const size_t nBase = dir.Folder().size();
    m_strParent = top;
    while (nBase + m_strParent.size() + 202 < kParentLength) m_strParent += "/" + std::string(200, 'd');
    m_strParent += "/" + std::string(kParentLength - nBase - m_strParent.size() - 1, 'd');
    dir.MakeFolder(m_strParent);
    m_fdParent = ::open((dir.Folder() + m_strParent).c_str(), O_RDONLY | O_DIRECTORY);
    m_bMade = m_fdParent >= 0 && ::mkdirat(m_fdParent, m_strName.c_str(), 0777) == 0;
  }
  // Removed through the parent's descriptor: its path is too long for the
  // removal of the CTempDir too, which must come after.
  ~CUnlistableFolder() {
    if (m_fdParent < 0) return;
    ::unlinkat(m_fdParent, m_strName.c_str(), AT_REMOVEDIR);
    ::close(m_fdParent);
  }
  CUnlistableFolder(const CUnlistableFolder&) = delete;
  CUnlistableFolder& operator=(const CUnlistableFolder&) = delete;

  // True when the folder could be made; a test asserts it first.
  bool IsMade() const { return m_bMade; }
  // The parent's path inside the CTempDir, without a final '/' (ASCII).
  const std::string& Parent() const { return m_strParent; }
  // The name of the unlistable folder inside the parent (ASCII).
  const std::string& Name() const { return m_strName; }

 private:
  // The length of the parent's full path: its last part has 1 to 201 bytes.
  static constexpr size_t kParentLength = 3950;
  std::string m_strName;
  std::string m_strParent;
  int m_fdParent = -1;
  bool m_bMade = false;
};
