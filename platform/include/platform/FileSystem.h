#pragma once
// File-system services in terms of GBK paths. Every path handed in is GBK
// bytes with '/' as separator; folder strings end with '/'. Paths are
// converted to the file system's UTF-8 only here.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace fs_gbk {

// One entry of a folder listing.
struct FolderEntry {
  std::string strName;  // file or folder name, GBK, without its folder
  bool bFolder = false; // true for a sub-folder
};

// Returns true when `name` matches the wildcard `pattern` ('*' any run,
// '?' one byte) as the original platform matches them: ASCII letters
// without regard to case, and "*.*" matching every name, with or without a dot.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// Lists the entries of the folder part of `pathPattern` whose names match its
// last component (for example "corpus/sport/*.txt"), sorted by their GBK
// bytes so that every listing of an unchanged folder gives the same order.
// "." and ".." are never listed; names that cannot be represented in GBK are
// skipped, and counted in `*pUnrepresentable` when it is given (whatever the
// pattern, since such a name cannot be matched). A missing or unreadable
// folder lists nothing.
std::vector<FolderEntry> ListFolder(const std::string& pathPattern, int* pUnrepresentable = nullptr);

// Lists as ListFolder does, but returns nullopt for a folder that cannot be
// listed (missing, not readable, a path too long), so that it is not taken
// for an empty one.
std::optional<std::vector<FolderEntry>> TryListFolder(const std::string& pathPattern,
                                                      int* pUnrepresentable = nullptr);

// Returns the names of the plain files that ListFolder(`pathPattern`,
// `pUnrepresentable`) lists, in its order; folders are left out.
std::vector<std::string> ListFileNames(const std::string& pathPattern, int* pUnrepresentable = nullptr);

// Returns the names as ListFileNames does, but nullopt for a folder that
// TryListFolder cannot list.
std::optional<std::vector<std::string>> TryListFileNames(const std::string& pathPattern,
                                                         int* pUnrepresentable = nullptr);

// Returns the UTF-8 path of the GBK `path`, or an empty string when `path`
// is not GBK.
std::string NativePath(const std::string& path);

// Opens the GBK `path` with the C library's `mode`; returns nullptr on failure.
FILE* OpenFile(const std::string& path, const char* mode);

// Opens the GBK `path` for binary reading as OpenRegularFile does: only a
// regular file, without waiting; returns nullptr for anything else.
FILE* OpenRegular(const std::string& path);

// Creates the folder `path` (its parent must exist). Returns true when it was
// created, false when it exists already or cannot be created.
bool CreateFolder(const std::string& path);

// Returns true when `path` names an existing folder.
bool FolderExists(const std::string& path);

// Returns true when `path` names an existing file or folder.
bool PathExists(const std::string& path);

// Deletes the file `path`; returns false when it cannot be deleted.
bool RemoveFile(const std::string& path);

// Copies the contents of the file `from` to the file `to`, replacing an
// existing file unless `bFailIfExists`. Returns false when the source is no
// plain file or cannot be read, the target cannot be created (also when it
// exists and `bFailIfExists`) or not every byte could be written; a regular
// target file left incomplete is deleted, so a failed copy never leaves a
// partial file.
bool CopyFile(const std::string& from, const std::string& to, bool bFailIfExists);

// Returns true when `path` is the folder `folder` or lies somewhere beneath
// it, comparing both with their symbolic links, "." and ".." resolved (parts
// that do not exist yet are compared as written).
bool IsSameOrInside(const std::string& path, const std::string& folder);

// Returns the file title of `name`: the name without its last extension
// ("a.b.txt" gives "a.b"; a name without a dot is its own title).
std::string FileTitle(const std::string& name);

}  // namespace fs_gbk
