#include "FolderCount.h"

#include "platform/FileSystem.h"

int CountFilesInFolder(const std::string& folder, const std::string& pattern) {
  int count = 0;
  for (const fs_gbk::FolderEntry& entry : fs_gbk::ListFolder(folder + pattern))
    if (!entry.bFolder) ++count;
  return count;
}

void CountCategoryFolders(const std::string& folder, const std::string& pattern, int& nClassCount, int& nDocCount) {
  for (const fs_gbk::FolderEntry& entry : fs_gbk::ListFolder(folder + "*.*")) {
    if (!entry.bFolder) continue;
    ++nClassCount;
    nDocCount += CountFilesInFolder(folder + entry.strName + "/", pattern);
  }
}

const char* DocumentPattern(int nFormat) { return nFormat == 1 ? "*.seg" : "*.txt"; }
