// Drives the engine through the workbench's whole step order on a labelled
// training corpus and a labelled test corpus: preprocessing, feature index,
// feature selection with "train.dat", the classification method's
// "params.dat" and "fsinfo.dat", the texts to classify, intermediate
// processing with "test.dat", classification and "result.dat". Prints per
// step its wall time and the peak resident memory reached during it, then
// accuracy, macro-averaged F1 (mean of the per-category F1) and
// micro-averaged F1 computed from "result.dat". After each preprocessing it
// prints what the step left out, as the window tells it.
//
//   pipeline_bench TRAIN_DIR TEST_DIR RESULT_DIR [--format seg|txt]
//                  [--method CHI|IG|MI|RS] [--dim N] [--classifier KNN|SVM]
//                  [--k N] [--similarity 0|1|2] [--kernel 0..3] [--biased 0|1]
//                  [--degree D] [--gamma G] [--scale S] [--offset C] [--home DIR]
//                  [--workers N]
//   pipeline_bench --load FOLDER TEST_DIR [--format seg|txt] [--home DIR] [--workers N]
//
// --load classifies the test corpus with the existing result folder FOLDER
// as the workbench's 读取已有分类器 does: the folder is held and loaded as a
// classifier, then the texts to classify, intermediate processing with
// "test.dat", classification by the folder's own "params.dat" and
// "result.dat" follow, written into FOLDER; it exits 1, saying so, when the
// folder is refused.
//
// --format txt segments the raw ".txt" documents with the segmenter whose
// "data" folder lies in --home (default: the current directory). --workers N
// segments N documents and trains N category models at once (default: one
// per core; 1 does one after the other). A result folder that another run
// holds (a window or another pipeline_bench) is refused: exit 1, nothing
// written there. Kernel settings that give no finite value, or under which a
// category's model keeps no support vector, fail the classification: exit
// 1, saying which.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/ResultFiles.h"
#include "engine/TextClassifier.h"
#include "platform/FileSystem.h"
#include "platform/StartupDir.h"
#include "platform/Workers.h"

namespace {

struct Options {
  std::string strTrain, strTest, strResult, strHome;
  bool bLoad = false;   // strResult is an existing classifier to load

  int32_t nFormat = 1;  // 0 raw text, 1 segmented
  int32_t nMethod = 0;
  uint32_t nDimension = 2000;
  bool bKnn = false;
  int32_t nNeighbor = 20;
  int32_t nSimilarity = 0;
  result_files::ClassifierParams svm;  // the classification-method dialog's defaults
};

int Usage() {
  std::fprintf(stderr,
               "usage: pipeline_bench TRAIN_DIR TEST_DIR RESULT_DIR [--format seg|txt] [--method CHI|IG|MI|RS]\n"
               "       [--dim N] [--classifier KNN|SVM] [--k N] [--similarity 0|1|2] [--kernel 0..3]\n"
               "       [--biased 0|1] [--degree D] [--gamma G] [--scale S] [--offset C] [--home DIR]\n"
               "       [--workers N]\n"
               "       pipeline_bench --load FOLDER TEST_DIR [--format seg|txt] [--home DIR] [--workers N]\n");
  return 2;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  if (argc < 4) return false;
  o.bLoad = std::string(argv[1]) == "--load";
  if (o.bLoad ? !bench::FolderArgument(argv[2], o.strResult) || !bench::FolderArgument(argv[3], o.strTest)
              : !bench::FolderArgument(argv[1], o.strTrain) || !bench::FolderArgument(argv[2], o.strTest) ||
                    !bench::FolderArgument(argv[3], o.strResult))
    return false;
  for (int i = 4; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    const std::string opt = argv[i], value = argv[i + 1];
    // A loaded classifier brings its own features and "params.dat".
    if (o.bLoad && opt != "--format" && opt != "--home" && opt != "--workers") return false;
    const long n = std::strtol(value.c_str(), nullptr, 10);
    const double d = std::strtod(value.c_str(), nullptr);
    if (opt == "--format") {
      if (value != "seg" && value != "txt") return false;
      o.nFormat = value == "seg" ? 1 : 0;
    } else if (opt == "--method") {
      o.nMethod = value == "CHI" ? 0 : value == "IG" ? 1 : value == "MI" ? 2 : value == "RS" ? 3 : -1;
      if (o.nMethod < 0) return false;
    } else if (opt == "--dim") {
      o.nDimension = static_cast<uint32_t>(n);
    } else if (opt == "--classifier") {
      if (value != "KNN" && value != "SVM") return false;
      o.bKnn = value == "KNN";
    } else if (opt == "--k") {
      o.nNeighbor = static_cast<int32_t>(n);
    } else if (opt == "--similarity") {
      o.nSimilarity = static_cast<int32_t>(n);
    } else if (opt == "--kernel") {
      o.svm.nKernelType = static_cast<int32_t>(n);
    } else if (opt == "--biased") {
      o.svm.nBiasedHyperplane = static_cast<int32_t>(n);
    } else if (opt == "--degree") {
      o.svm.nPolyDegree = n;
    } else if (opt == "--gamma") {
      o.svm.dRbfGamma = d;
    } else if (opt == "--scale") {
      o.svm.dKernelScale = d;
    } else if (opt == "--offset") {
      o.svm.dKernelOffset = d;
    } else if (opt == "--home") {
      o.strHome = value;
    } else if (opt == "--workers") {
      if (n < 1) return false;
      workers::SetCount(static_cast<unsigned>(n));
    } else {
      return false;
    }
  }
  return true;
}

// Prints accuracy, per-category precision, recall and F1, their macro
// average (mean of the per-category F1, 0 for a category without any
// true or assigned document) and the micro average over labelled records.
void PrintScores(const std::vector<DocResult>& results, const std::vector<ClassInfo>& classes) {
  const size_t k = classes.size();
  std::vector<double> tp(k, 0), fp(k, 0), fn(k, 0);
  double labelled = 0, correct = 0;
  for (const DocResult& result : results) {
    const int truth = result.nTrueClass, assigned = result.nAssignedClass;
    if (truth < 0) continue;
    ++labelled;
    if (truth == assigned) ++correct;
    const bool truthKnown = static_cast<size_t>(truth) < k;
    const bool assignedKnown = assigned >= 0 && static_cast<size_t>(assigned) < k;
    if (truth == assigned && truthKnown) {
      ++tp[truth];
    } else {
      if (truthKnown) ++fn[truth];
      if (assignedKnown) ++fp[assigned];
    }
  }
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  auto f1 = [&](double t, double p, double n) { return ratio(2 * t, 2 * t + p + n); };
  double macro = 0, sumTp = 0, sumFp = 0, sumFn = 0;
  for (size_t c = 0; c < k; ++c) {
    std::printf("  category %-16s P %.4f  R %.4f  F1 %.4f\n", classes[c].strName.c_str(), ratio(tp[c], tp[c] + fp[c]),
                ratio(tp[c], tp[c] + fn[c]), f1(tp[c], fp[c], fn[c]));
    macro += f1(tp[c], fp[c], fn[c]);
    sumTp += tp[c];
    sumFp += fp[c];
    sumFn += fn[c];
  }
  std::printf("documents %.0f\n", labelled);
  std::printf("accuracy %.4f\n", ratio(correct, labelled));
  std::printf("macro-F1 %.4f\n", k ? macro / static_cast<double>(k) : 0.0);
  std::printf("micro-F1 %.4f\n", f1(sumTp, sumFp, sumFn));
}

// The name pattern of the documents of the text format `nFormat`.
const char* DocumentPattern(int32_t nFormat) { return nFormat == 0 ? "*.txt" : "*.seg"; }

// Prints, one line each, what the preprocessing `step` left out and why, as
// the window tells it after the step.
void PrintLeftOut(const char* step, const LeftOutDocuments& leftOut) {
  const struct {
    int nCount;
    const char* what;
  } lines[] = {
      {leftOut.nUnrepresentable, "names GBK cannot hold or holding a control character"},
      {leftOut.nUnknownClass, "test documents of categories the training lacks"},
      {leftOut.nUnreadable, "documents that cannot be read"},
      {leftOut.nNotGbk, "documents that are not GBK text"},
      {leftOut.nUnlisted, "category folders that cannot be listed"},
  };
  for (const auto& line : lines) std::printf("%s left out: %d %s\n", step, line.nCount, line.what);
}

// The file `name` of the result folder `folder` (as given) cannot be written.
int CannotWrite(const char* name, const char* folder) {
  std::fprintf(stderr, "pipeline_bench: cannot write %s in %s\n", name, folder);
  return 1;
}

// The classification road from the texts to classify on: the labelled test
// corpus of `o`, "test.dat", classification by the result folder's
// "params.dat" (named `resultArg` as given) and "result.dat", then the
// scores. Returns the exit status.
int ClassifyTestCorpus(CTextClassifier& engine, const Options& o, const char* resultArg) {
  const char* pattern = DocumentPattern(o.nFormat);
  bool bWritten = false;
  int preprocessed = 0;
  uint32_t testCategories = 0;
  engine.m_nTextFormat = o.nFormat;
  engine.m_nVectorMode = 1;
  engine.m_strOriginalFolder = o.strTest;
  bench::CountCorpus(o.strTest, pattern, testCategories, engine.m_nOriginalDocs);
  std::printf("test corpus: %u categories, %u documents\n", testCategories, engine.m_nOriginalDocs);
  bench::RunStep("preprocess test", [&] { preprocessed = engine.PreprocessOriginal(); });
  PrintLeftOut("preprocess test", engine.m_leftOut);
  if (!preprocessed) {
    std::fprintf(stderr, "pipeline_bench: preprocessing the test corpus failed: no document found or a word file "
                         "cannot be written\n");
    return 1;
  }
  std::printf("documents to classify: %zu\n", engine.m_lstResults.size());
  bench::RunStep("test.dat", [&] { bWritten = engine.WriteVectorFile(); });
  if (!bWritten) return CannotWrite("test.dat", resultArg);
  bool bClassified = false;
  const char* step = o.bLoad ? "classify (params.dat)" : o.bKnn ? "classify (KNN)" : "classify (SVM)";
  bench::RunStep(step, [&] { bClassified = engine.Classify(); });
  if (!bClassified && engine.KernelNotFinite()) {
    std::fprintf(stderr, "pipeline_bench: the classification failed: the kernel settings give no finite value\n");
    return 1;
  }
  if (!bClassified && engine.KernelTrainsNoModel()) {
    std::fprintf(stderr, "pipeline_bench: the classification failed: the kernel settings train no model (a "
                         "category's model has no support vector)\n");
    return 1;
  }
  if (!bClassified) {
    std::fprintf(stderr, "pipeline_bench: the classification failed: params.dat, train.dat or test.dat cannot be "
                         "read, or a model cannot be made\n");
    return 1;
  }
  bench::RunStep("result.dat", [&] { bWritten = engine.WriteResult(); });
  if (!bWritten) return CannotWrite("result.dat", resultArg);

  std::vector<DocResult> results;
  if (!bench::ReadResultFile(engine.m_strResultFolder + "result.dat", results) || results.empty()) {
    std::fprintf(stderr, "pipeline_bench: result.dat in the result folder holds no record\n");
    return 1;
  }
  PrintScores(results, engine.m_vecClasses);
  return 0;
}

// 读取已有分类器: loads the result folder of `o` (named `folderArg` as
// given) as the classifier, then runs the classification road. Returns the
// exit status: 1 when the folder is refused.
int ClassifyWithLoadedFolder(CTextClassifier& engine, const Options& o, const char* folderArg) {
  if (!bench::TakeResultFolder(engine, o.strResult, "pipeline_bench", folderArg)) return 1;
  bool bLoaded = false;
  bench::RunStep("load classifier", [&] { bLoaded = engine.LoadModel(); });
  if (!bLoaded) {
    std::fprintf(stderr,
                 "pipeline_bench: the classifier in %s is refused: classes.txt, features.txt, train.dat or "
                 "fsinfo.dat cannot be read, or they would classify with values no training writes\n",
                 folderArg);
    return 1;
  }
  engine.m_nVectorMode = 0;
  std::printf("loaded classifier: %u categories, %zu features\n", engine.m_nClassCount, engine.m_mapFeatures.size());
  return ClassifyTestCorpus(engine, o, folderArg);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return Usage();
  if (o.strHome.empty()) {
    char cwd[4096];
    o.strHome = getcwd(cwd, sizeof cwd) ? cwd : ".";
  }
  SetStartupDir(o.strHome);
  const char* pattern = DocumentPattern(o.nFormat);

  CTextClassifier engine;
  if (o.bLoad) return ClassifyWithLoadedFolder(engine, o, argv[2]);
  // Training text: a new corpus, counted as the dialog counts it; the result
  // folder is created as the dialog does, and then held for this run.
  engine.m_strTrainingFolder = o.strTrain;
  engine.m_nTextFormat = o.nFormat;
  bench::CountCorpus(o.strTrain, pattern, engine.m_nClassCount, engine.m_nTrainingDocs);
  if (engine.m_nTrainingDocs == 0) {
    std::fprintf(stderr, "pipeline_bench: no training documents in %s\n", argv[1]);
    return 1;
  }
  if (!fs_gbk::CreateFolder(o.strResult) && !fs_gbk::FolderExists(o.strResult)) {
    std::fprintf(stderr, "pipeline_bench: cannot create the result folder %s\n", argv[3]);
    return 1;
  }
  if (!bench::TakeResultFolder(engine, o.strResult, "pipeline_bench", argv[3])) return 1;
  engine.m_nVectorMode = 0;
  std::printf("training corpus: %u categories, %u documents\n", engine.m_nClassCount, engine.m_nTrainingDocs);

  int preprocessed = 0;
  bench::RunStep("preprocess training", [&] { preprocessed = engine.PreprocessTraining(); });
  PrintLeftOut("preprocess training", engine.m_leftOut);
  if (!preprocessed) {
    std::fprintf(stderr,
                 "pipeline_bench: preprocessing failed: the segmenter's data cannot be loaded from %s/data, or "
                 "classes.txt or a word file cannot be written\n",
                 o.strHome.c_str());
    return 1;
  }
  bench::RunStep("feature index", [&] { engine.BuildFeatureIndex(); });
  std::printf("terms: %u\n", engine.m_nOldDimension);
  engine.m_nFSMethod = o.nMethod;
  engine.m_nNewDimension = o.nDimension;
  bool bWritten = false;
  bench::RunStep("feature selection", [&] { bWritten = engine.SelectFeatures(); });
  if (!bWritten) return CannotWrite("features.txt", argv[3]);
  std::printf("features: %zu\n", engine.m_mapFeatures.size());
  bench::RunStep("train.dat", [&] { bWritten = engine.WriteVectorFile(); });
  if (!bWritten) return CannotWrite("train.dat", argv[3]);

  // The classification-method dialog: "params.dat", then "fsinfo.dat".
  if (!(o.bKnn ? result_files::WriteKnnParams(o.strResult + "params.dat", o.nNeighbor, o.nSimilarity)
               : result_files::WriteSvmParams(o.strResult + "params.dat", o.svm)))
    return CannotWrite("params.dat", argv[3]);
  if (!result_files::WriteLines(o.strResult + "fsinfo.dat",
                                result_files::FormatFSInfoLines(engine.m_nFSMethod, engine.m_nOldDimension,
                                                                engine.m_nNewDimension)))
    return CannotWrite("fsinfo.dat", argv[3]);

  return ClassifyTestCorpus(engine, o, argv[3]);
}
