// Times the training steps of the engine over a segmented corpus, in the
// workbench's step order: preprocessing, feature index, feature selection and
// "train.dat"; with --test also the preprocessing of a labelled test corpus
// and "test.dat". Prints one line per step with its wall time and the peak
// resident memory reached during it.
//
//   feature_bench TRAIN_DIR RESULT_DIR [--method CHI|IG|MI|RS] [--dim N] [--test TEST_DIR]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BenchSupport.h"
#include "engine/TextClassifier.h"
#include "platform/FileSystem.h"

namespace {

using bench::CountCorpus;
using bench::FolderArgument;
using bench::RunStep;

int Usage() {
  std::fprintf(stderr, "usage: feature_bench TRAIN_DIR RESULT_DIR [--method CHI|IG|MI|RS] [--dim N] [--test TEST_DIR]\n");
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
      method = m == "CHI" ? 0 : m == "IG" ? 1 : m == "MI" ? 2 : m == "RS" ? 3 : -1;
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
  // result folder is created one level deep as the dialog does, then held.
  engine.m_strTrainingFolder = trainFolder;
  engine.m_nTextFormat = 1;
  CountCorpus(trainFolder, "*.seg", engine.m_nClassCount, engine.m_nTrainingDocs);
  if (engine.m_nTrainingDocs == 0) {
    std::fprintf(stderr, "feature_bench: no training documents in %s\n", argv[1]);
    return 1;
  }
  fs_gbk::CreateFolder(resultFolder);
  if (!bench::TakeResultFolder(engine, resultFolder, "feature_bench", argv[2])) return 1;
  engine.m_nVectorMode = 0;
  std::printf("training corpus: %u categories, %u documents\n", engine.m_nClassCount, engine.m_nTrainingDocs);

  RunStep("preprocess training", [&] { engine.PreprocessTraining(); });
  RunStep("feature index", [&] { engine.BuildFeatureIndex(); });
  std::printf("terms: %u\n", engine.m_nOldDimension);
  engine.m_nFSMethod = method;
  engine.m_nNewDimension = dimension;
  RunStep("feature selection", [&] { engine.SelectFeatures(); });
  std::printf("features: %zu\n", engine.m_mapFeatures.size());
  if (method == 3) std::printf("reduct: %u of %zu ranked terms\n", engine.m_nReductSize, engine.m_lstRankedAttributes.size());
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
