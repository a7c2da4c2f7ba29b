#pragma once
// A file that reaches its name only when it was written whole. The bytes go
// to a new temporary file beside the target (same folder, so the final
// rename stays on one file system); Commit renames it over the target. A
// write that fails, a file that is discarded or destroyed uncommitted, and a
// process killed midway leave the target as it was: never a partial file
// under its name.

#include <cstdio>
#include <string>

class CAtomicFile {
 public:
  CAtomicFile() = default;
  // Discards the temporary file when it was not committed.
  ~CAtomicFile();
  CAtomicFile(const CAtomicFile&) = delete;
  CAtomicFile& operator=(const CAtomicFile&) = delete;

  // Discards any file still open, then creates a new temporary file beside
  // the GBK `path` for binary writing. Returns false, with no file open, when
  // `path` is not GBK or its folder is missing or cannot be written.
  bool Open(const std::string& path);
  // Open for a target given by its native path, for writers that are handed
  // native paths (the segmenter's word list).
  bool OpenNative(const std::string& native);
  // The stream of the temporary file, nullptr while none is open.
  std::FILE* Stream() const { return m_pFile; }
  // Closes the temporary file and renames it over the target. Returns false,
  // removing the temporary file and leaving the target as it was, when no
  // file is open, `bWritesFailed` (the caller's writes did not all succeed),
  // a write was refused by the stream, or closing or renaming fails.
  bool Commit(bool bWritesFailed = false);
  // Closes and removes the temporary file; the target stays as it was.
  void Discard();

 private:
  std::FILE* m_pFile = nullptr;
  std::string m_strTarget;     // native path of the target
  std::string m_strTemporary;  // native path of the temporary file
};
