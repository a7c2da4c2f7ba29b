/*
 * Counts folder entries through fs_gbk listings of "*.*"; ScanDataset lists the dataset once and
 * then counts each sub-folder, both levels adding unwritable names to the one scan counter.
 */
#include "splitcore/Corpus.h"

#include "platform/FileSystem.h"

std::string JoinPath(const std::string& folder, const std::string& name) { return folder + "/" + name; }

int CountFiles(const std::string& folder, bool bFilesOnly, int* pUnrepresentable) {
  int nUnrepresentable = 0;
  int nCount = 0;
  for (const fs_gbk::FolderEntry& entry : fs_gbk::ListFolder(JoinPath(folder, "*.*"), &nUnrepresentable))
    if (!bFilesOnly || !entry.bFolder) ++nCount;
  if (pUnrepresentable) *pUnrepresentable += nUnrepresentable;
  // Unwritable names count only without bFilesOnly: two files, a sub-folder and one such name give
  // 2, or 4.
  return bFilesOnly ? nCount : nCount + nUnrepresentable;
}

DatasetScan ScanDataset(const std::string& folder) {
  DatasetScan scan;
  for (const fs_gbk::FolderEntry& entry : fs_gbk::ListFolder(JoinPath(folder, "*.*"), &scan.nUnrepresentable)) {
    if (!entry.bFolder) continue;
    DocClass docClass{entry.strName, CountFiles(JoinPath(folder, entry.strName), true, &scan.nUnrepresentable)};
    scan.nTotal += docClass.nDocs;
    scan.classes.push_back(std::move(docClass));
  }
  return scan;
}
