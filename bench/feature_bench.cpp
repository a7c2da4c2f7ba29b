// Times the training steps of the engine over a segmented corpus, in the
// workbench's step order: preprocessing, feature index, feature selection and
// "train.dat"; with --test also the preprocessing of a labelled test corpus
// and "test.dat". Prints one line per step with its wall time and the peak
// resident memory reached during it.
//
//   feature_bench TRAIN_DIR RESULT_DIR [--method CHI|IG|MI] [--dim N] [--test TEST_DIR]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "engine/TextClassifier.h"
#include "platform/FileSystem.h"
#include "platform/Gbk.h"

namespace {

// Resets the peak resident set size of this process, so that the next
// reading covers one step only. False when the kernel does not offer it.
bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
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

void RunStep(const char* name, const std::function<void()>& step) {
  ResetPeakMemory();
  auto start = std::chrono::steady_clock::now();
  step();
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%-22s %9.3f s  peak %8.1f MiB\n", name, elapsed.count(), StatusKb("VmHWM:") / 1024.0);
  std::fflush(stdout);
}

// The GBK folder string of the UTF-8 command-line path `arg`, ending with '/'.
bool FolderArgument(const char* arg, std::string& folder) {
  auto converted = gbk::FromUtf8(arg);
  if (!converted || converted->empty()) return false;
  folder = *converted;
  if (folder.back() != '/') folder += '/';
  return true;
}

// Counts as the training-text and texts-to-classify dialogs do: every
// sub-folder of `folder` is a category, and its documents are the files
// directly in it that match `pattern`.
void CountCorpus(const std::string& folder, const char* pattern, uint32_t& categories, uint32_t& documents) {
  categories = 0;
  documents = 0;
  for (const fs_gbk::FolderEntry& category : fs_gbk::ListFolder(folder + "*.*")) {
    if (!category.bFolder) continue;
    ++categories;
    for (const fs_gbk::FolderEntry& doc : fs_gbk::ListFolder(folder + category.strName + "/" + pattern))
      if (!doc.bFolder) ++documents;
  }
}

int Usage() {
  std::fprintf(stderr, "usage: feature_bench TRAIN_DIR RESULT_DIR [--method CHI|IG|MI] [--dim N] [--test TEST_DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string trainFolder, resultFolder, testFolder;
  if (!FolderArgument(argv[1], trainFolder) || !FolderArgument(argv[2], resultFolder)) return Usage();
  int32_t method = 0;  // the feature-selection dialog's defaults: CHI, 50 features
  uint32_t dimension = 50;
  for (int i = 3; i < argc; ++i) {
    std::string opt = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    if (opt == "--method") {
      std::string m = value;
      method = m == "CHI" ? 0 : m == "IG" ? 1 : m == "MI" ? 2 : -1;
      if (method < 0) return Usage();
    } else if (opt == "--dim") {
      dimension = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
    } else if (opt == "--test") {
      if (!FolderArgument(value, testFolder)) return Usage();
    } else {
      return Usage();
    }
  }

  CTextClassifier engine;
  // Training text: a segmented corpus, counted as the dialog counts it; the
  // result folder is created one level deep as the dialog does.
  engine.m_strTrainingFolder = trainFolder;
  engine.m_strResultFolder = resultFolder;
  engine.m_nTextFormat = 1;
  CountCorpus(trainFolder, "*.seg", engine.m_nClassCount, engine.m_nTrainingDocs);
  if (engine.m_nTrainingDocs == 0) {
    std::fprintf(stderr, "feature_bench: no training documents in %s\n", argv[1]);
    return 1;
  }
  fs_gbk::CreateFolder(resultFolder);
  engine.m_nVectorMode = 0;
  std::printf("training corpus: %u categories, %u documents\n", engine.m_nClassCount, engine.m_nTrainingDocs);

  RunStep("preprocess training", [&] { engine.PreprocessTraining(); });
  RunStep("feature index", [&] { engine.BuildFeatureIndex(); });
  std::printf("terms: %u\n", engine.m_nOldDimension);
  engine.m_nFSMethod = method;
  engine.m_nNewDimension = dimension;
  RunStep("feature selection", [&] { engine.SelectFeatures(); });
  std::printf("features: %zu\n", engine.m_mapFeatures.size());
  RunStep("train.dat", [&] { engine.WriteVectorFile(); });

  if (!testFolder.empty()) {
    uint32_t categories = 0;
    engine.m_nTextFormat = 1;
    engine.m_nVectorMode = 1;
    engine.m_strOriginalFolder = testFolder;
    CountCorpus(testFolder, "*.seg", categories, engine.m_nOriginalDocs);
    std::printf("test corpus: %u categories, %u documents\n", categories, engine.m_nOriginalDocs);
    RunStep("preprocess test", [&] { engine.PreprocessOriginal(); });
    std::printf("documents to classify: %zu\n", engine.m_lstResults.size());
    RunStep("test.dat", [&] { engine.WriteVectorFile(); });
  }
  return 0;
}
