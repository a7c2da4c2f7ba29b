#pragma once
// Counting the documents of a corpus folder, as the training-text and the
// texts-to-classify dialogs show them before the engine enumerates anything.

#include <string>

// Returns the number of files directly in `folder` (GBK, ending with '/')
// whose names match `pattern` ("*.txt" or "*.seg"); sub-folders are neither
// counted nor entered. A missing folder counts 0.
int CountFilesInFolder(const std::string& folder, const std::string& pattern);

// Counts a corpus laid out as one sub-folder per category: adds 1 to
// `nClassCount` for every sub-folder of `folder` (GBK, ending with '/') and
// the files of that sub-folder matching `pattern` to `nDocCount`. Files lying
// directly in `folder` and folders nested deeper are not counted.
void CountCategoryFolders(const std::string& folder, const std::string& pattern, int& nClassCount, int& nDocCount);

// The file pattern of a document format: "*.seg" for 1, "*.txt" otherwise.
const char* DocumentPattern(int nFormat);
