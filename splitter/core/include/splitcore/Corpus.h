#pragma once
// A labelled dataset as the splitter sees it: one sub-folder per category,
// one document per plain file directly inside it. Folders are GBK paths
// without a trailing '/', as the folder picker returns them.

#include <string>
#include <vector>

// One category of the dataset.
struct DocClass {
  std::string strName;  // name of the category's sub-folder
  int nDocs = 0;        // plain files directly inside it when the dataset was scanned
};

// Returns `folder` and `name` joined by '/'.
std::string JoinPath(const std::string& folder, const std::string& name);

// Returns the number of entries directly inside `folder`, "." and ".." left
// out; with `bFilesOnly` only plain files count. An entry whose name GBK
// cannot write is no document the split can copy: it counts only without
// `bFilesOnly`, and is added to `*pUnrepresentable` when that is given. A
// folder that cannot be listed has no entries; nothing below it is counted.
int CountFiles(const std::string& folder, bool bFilesOnly, int* pUnrepresentable = nullptr);

// What a scan of a dataset found.
struct DatasetScan {
  std::vector<DocClass> classes;  // every sub-folder, in listing order
  int nTotal = 0;                 // the documents of all categories
  int nUnrepresentable = 0;       // entries of the dataset and of its categories left out for their names
};

// Scans the dataset `folder`: every sub-folder is a category, kept also when
// it holds no file, with the number of its plain files. Files lying directly
// in the dataset are ignored. A folder that cannot be listed has no category.
DatasetScan ScanDataset(const std::string& folder);
