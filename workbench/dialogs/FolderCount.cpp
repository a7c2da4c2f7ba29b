/*
 * Counts corpus documents through the GBK file-system listing. It counts the names matching a
 * pattern in one folder, or sums them over every category sub-folder.
 */
#include "FolderCount.h"

#include "platform/FileSystem.h"

int CountFilesInFolder(const std::string& folder, const std::string& pattern) {
  return static_cast<int>(fs_gbk::ListFileNames(folder + pattern).size());
}

void CountCategoryFolders(const std::string& folder, const std::string& pattern, int& nClassCount, int& nDocCount) {
  for (const fs_gbk::FolderEntry& entry : fs_gbk::ListFolder(folder + "*.*")) {
    if (!entry.bFolder) continue;
    ++nClassCount;
    // Both counters only grow here; they are never reset.
    nDocCount += CountFilesInFolder(folder + entry.strName + "/", pattern);
  }
}

const char* DocumentPattern(int nFormat) { return nFormat == 1 ? "*.seg" : "*.txt"; }
