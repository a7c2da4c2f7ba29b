#include "platform/FileSystem.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/Gbk.h"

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

}  // namespace

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  return WildcardMatch(name, pattern);
}

std::string NativePath(const std::string& path) {
  auto native = gbk::ToUtf8(path);
  return native ? *native : std::string();
}

std::vector<FolderEntry> ListFolder(const std::string& pathPattern) {
  std::vector<FolderEntry> entries;
  size_t slash = pathPattern.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : pathPattern.substr(0, slash + 1);
  std::string pattern = slash == std::string::npos ? pathPattern : pathPattern.substr(slash + 1);
  std::string nativeFolder = folder.empty() ? std::string(".") : NativePath(folder);
  if (nativeFolder.empty()) return entries;
  DIR* dir = ::opendir(nativeFolder.c_str());
  if (!dir) return entries;
  while (dirent* ent = ::readdir(dir)) {
    std::string utf8 = ent->d_name;
    if (utf8 == "." || utf8 == "..") continue;
    auto name = gbk::FromUtf8(utf8);
    if (!name || !MatchesPattern(*name, pattern)) continue;
    struct stat st {};
    std::string full = (folder.empty() ? std::string() : nativeFolder) + utf8;
    if (::stat(full.c_str(), &st) != 0) continue;
    entries.push_back({*name, S_ISDIR(st.st_mode)});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.strName < b.strName; });
  return entries;
}

std::vector<std::string> ListFileNames(const std::string& pathPattern) {
  std::vector<std::string> names;
  for (const FolderEntry& e : ListFolder(pathPattern))
    if (!e.bFolder) names.push_back(e.strName);
  return names;
}

FILE* OpenFile(const std::string& path, const char* mode) {
  std::string native = NativePath(path);
  if (native.empty()) return nullptr;
  return std::fopen(native.c_str(), mode);
}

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

std::string FileTitle(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace fs_gbk
