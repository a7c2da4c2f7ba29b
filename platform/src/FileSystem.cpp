#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/FileLines.h"
#include "platform/Gbk.h"
#include "platform/RegularFile.h"

namespace fs_gbk {

namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Classic wildcard match with backtracking on the last '*'.
bool WildcardMatch(const std::string& name, const std::string& pattern) {
  size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool StatPath(const std::string& path, struct stat& st) {
  std::string native = NativePath(path);
  return !native.empty() && ::stat(native.c_str(), &st) == 0;
}

// Sets `bFolder` from the type a folder listing gave an entry, when it gave
// one that needs no look-up: a link must be followed and an unknown type
// asked for, so both return false.
bool KnownType(unsigned char type, bool& bFolder) {
  if (type == DT_UNKNOWN || type == DT_LNK) return false;
  bFolder = type == DT_DIR;
  return true;
}

// Writes all of `size` bytes of `data` to `fd`; false on a write error.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Copies the rest of `in` to `out` through a buffer.
bool CopyByReading(int in, int out) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!WriteAll(out, buffer, static_cast<size_t>(got))) return false;
  }
}

// Copies all of `in` to `out`, inside the kernel where the file systems allow
// it (no bytes pass through the process), else through a buffer.
bool CopyContents(int in, int out) {
  for (bool bFirst = true;; bFirst = false) {
    const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
    if (copied > 0) continue;
    if (copied == 0) return true;
    if (errno == EINTR) continue;
    const bool bUnsupported = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EPERM;
    return bFirst && bUnsupported && CopyByReading(in, out);
  }
}

// The native `path` with links, "." and ".." resolved as far as it exists,
// without a trailing separator, so "a/b/" and "a/b" compare alike.
std::filesystem::path Resolved(const std::string& native) {
  std::error_code ec;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(native, ec);
  if (ec) resolved = std::filesystem::path(native).lexically_normal();
  if (!resolved.has_filename() && resolved.has_relative_path()) resolved = resolved.parent_path();
  return resolved;
}

}  // namespace

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  return WildcardMatch(name, pattern);
}

std::string NativePath(const std::string& path) {
  auto native = gbk::ToUtf8(path);
  return native ? *native : std::string();
}

std::vector<FolderEntry> ListFolder(const std::string& pathPattern, int* pUnrepresentable) {
  return TryListFolder(pathPattern, pUnrepresentable).value_or(std::vector<FolderEntry>());
}

std::optional<std::vector<FolderEntry>> TryListFolder(const std::string& pathPattern, int* pUnrepresentable) {
  std::vector<FolderEntry> entries;
  size_t slash = pathPattern.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : pathPattern.substr(0, slash + 1);
  std::string pattern = slash == std::string::npos ? pathPattern : pathPattern.substr(slash + 1);
  std::string nativeFolder = folder.empty() ? std::string(".") : NativePath(folder);
  if (nativeFolder.empty()) return std::nullopt;
  DIR* dir = ::opendir(nativeFolder.c_str());
  if (!dir) return std::nullopt;
  while (dirent* ent = ::readdir(dir)) {
    std::string utf8 = ent->d_name;
    if (utf8 == "." || utf8 == "..") continue;
    auto name = gbk::FromUtf8(utf8);
    if (!name) {
      if (pUnrepresentable) ++*pUnrepresentable;
      continue;
    }
    if (!MatchesPattern(*name, pattern)) continue;
    bool bFolder = false;
    if (!KnownType(ent->d_type, bFolder)) {
      struct stat st {};
      std::string full = (folder.empty() ? std::string() : nativeFolder) + utf8;
      // An entry whose target cannot be found (a link to nothing) is listed
      // as a file, which its reader then finds it cannot open.
      bFolder = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back({*name, bFolder});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.strName < b.strName; });
  return entries;
}

std::vector<std::string> ListFileNames(const std::string& pathPattern, int* pUnrepresentable) {
  return TryListFileNames(pathPattern, pUnrepresentable).value_or(std::vector<std::string>());
}

std::optional<std::vector<std::string>> TryListFileNames(const std::string& pathPattern, int* pUnrepresentable) {
  const std::optional<std::vector<FolderEntry>> entries = TryListFolder(pathPattern, pUnrepresentable);
  if (!entries) return std::nullopt;
  std::vector<std::string> names;
  for (const FolderEntry& e : *entries)
    if (!e.bFolder) names.push_back(e.strName);
  return names;
}

FILE* OpenFile(const std::string& path, const char* mode) {
  std::string native = NativePath(path);
  if (native.empty()) return nullptr;
  return std::fopen(native.c_str(), mode);
}

FILE* OpenRegular(const std::string& path) { return OpenRegularFile(NativePath(path).c_str()); }

bool CreateFolder(const std::string& path) {
  std::string native = NativePath(path);
  return !native.empty() && ::mkdir(native.c_str(), 0777) == 0;
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return StatPath(path, st);
}

bool RemoveFile(const std::string& path) {
  std::string native = NativePath(path);
  return !native.empty() && ::unlink(native.c_str()) == 0;
}

bool CopyFile(const std::string& from, const std::string& to, bool bFailIfExists) {
  const std::string nativeFrom = NativePath(from);
  const std::string nativeTo = NativePath(to);
  if (nativeFrom.empty() || nativeTo.empty()) return false;
  // Only a plain file is copied: a pipe or a device would block or never end.
  const OwnedFile source(OpenRegularFile(nativeFrom.c_str()));
  if (!source) return false;
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (bFailIfExists ? O_EXCL : O_TRUNC);
  const int out = ::open(nativeTo.c_str(), flags, 0666);
  if (out < 0) return false;
  bool bCopied = CopyContents(::fileno(source.get()), out);
  bCopied = ::close(out) == 0 && bCopied;
  struct stat st {};
  if (!bCopied && ::lstat(nativeTo.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(nativeTo.c_str());
  return bCopied;
}

bool IsSameOrInside(const std::string& path, const std::string& folder) {
  const std::string nativePath = NativePath(path);
  const std::string nativeFolder = NativePath(folder);
  if (nativePath.empty() || nativeFolder.empty()) return false;
  const std::filesystem::path inner = Resolved(nativePath);
  const std::filesystem::path outer = Resolved(nativeFolder);
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

std::string FileTitle(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace fs_gbk
