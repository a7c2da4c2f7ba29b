/*
 * Holds one process-wide directory string in a function-local static, empty until set.
 */
#include "platform/StartupDir.h"

namespace {
std::string& StartupDirStorage() {
  static std::string dir;
  return dir;
}
}  // namespace

void SetStartupDir(const std::string& dir) { StartupDirStorage() = dir; }

const std::string& GetStartupDir() { return StartupDirStorage(); }
