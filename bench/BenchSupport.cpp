/*
 * Implements the benchmark helpers. RunStep resets the kernel's peak resident size, times the step
 * with Timer, then reads VmHWM, so the peak covers that step alone when the reset works. The other
 * helpers turn a folder argument into GBK with a trailing '/', count categories and documents by
 * listing folders, claim the engine's result folder, and parse result lines from their end.
 */
#include "BenchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "BenchClock.h"
#include "engine/TextClassifier.h"
#include "platform/FileSystem.h"
#include "platform/Gbk.h"
#include "platform/TextFile.h"

namespace bench {

namespace {

// Resets the peak resident set size of this process, so that the next
// reading covers one step only. False when the kernel does not offer it.
bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  // On Linux, writing "5" to clear_refs resets VmHWM to the current resident size.
  clear << "5";
  return static_cast<bool>(clear);
}

// Returns the value in kB of the line `key` of /proc/self/status, 0 when absent.
long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t len = std::strlen(key);
  while (std::getline(status, line))
    if (line.compare(0, len, key) == 0) return std::atol(line.c_str() + len);
  return 0;
}

}  // namespace

StepMeasure RunStep(const char* name, const std::function<void()>& step) {
  ResetPeakMemory();
  const Timer timer;
  step();
  const Times elapsed = timer.Elapsed();
  // If the reset failed, VmHWM is the peak of the whole process so far, not of this step.
  StepMeasure m{elapsed.dWall, elapsed.dCpu, StatusKb("VmHWM:") / 1024.0};
  std::printf("%-22s %9.3f s  cpu %8.3f s  peak %8.1f MiB\n", name, m.dSeconds, m.dCpuSeconds, m.dPeakMiB);
  std::fflush(stdout);
  return m;
}

bool FolderArgument(const char* arg, std::string& folder) {
  auto converted = gbk::FromUtf8(arg);
  if (!converted || converted->empty()) return false;
  folder = *converted;
  if (folder.back() != '/') folder += '/';
  return true;
}

void CountCorpus(const std::string& folder, const char* pattern, uint32_t& categories, uint32_t& documents) {
  categories = 0;
  documents = 0;
  for (const fs_gbk::FolderEntry& category : fs_gbk::ListFolder(folder + "*.*")) {
    // Only sub-folders count as categories; plain files at the top level are ignored.
    if (!category.bFolder) continue;
    ++categories;
    for (const fs_gbk::FolderEntry& doc : fs_gbk::ListFolder(folder + category.strName + "/" + pattern))
      if (!doc.bFolder) ++documents;
  }
}

bool TakeResultFolder(CTextClassifier& engine, const std::string& folder, const char* program, const char* shown) {
  if (engine.SetResultFolder(folder)) return true;
  std::fprintf(stderr, "%s: the result folder %s is in use by another run\n", program, shown);
  return false;
}

bool ReadResultFile(const std::string& path, std::vector<DocResult>& results) {
  CTextFileReader in;
  if (!in.Open(path)) return false;
  std::string line;
  while (in.ReadLine(line)) {
    const size_t last = line.rfind(' ');
    // A blank at index 0 is rejected because the search below starts at last - 1.
    if (last == std::string::npos || last == 0) continue;
    // For "a b.seg 2 3", last is 9 and middle is 7, giving the name "a b.seg", true class 2 and
    // assigned class 3.
    const size_t middle = line.rfind(' ', last - 1);
    if (middle == std::string::npos) continue;
    // Records are appended, so earlier contents of `results` stay; lines with fewer than two
    // blanks were skipped above without error.
    results.push_back({std::atoi(line.c_str() + middle + 1), std::atoi(line.c_str() + last + 1), line.substr(0, middle)});
  }
  return !in.Failed();
}

}  // namespace bench
