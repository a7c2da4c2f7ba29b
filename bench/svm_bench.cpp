// Trains one model per category (one against the rest) from a training
// vector file, classifies a test vector file with every model and reports
// the training time and iterations per category, the wall and processor
// time of training and of classifying, the peak memory and the accuracy of
// taking the category with the largest decision value.
//
//   svm_bench TRAIN_FILE TEST_FILE [--kernel 0..4] [--degree D] [--gamma G]
//             [--scale S] [--offset C] [--models DIR] [--pos-ratio P] [--workers N]
//
// --workers N trains and classifies N categories at once (default: one per
// core; 1 trains them one after the other on one learner).
// With --models the model files stay in DIR, beside "decisions.txt" (one
// line per test document, the K decision values).
//
// A training file with unlabelled lines (label 0) is trained twice: first
// inductively on its labelled lines only, then transductively on all its
// lines, with P as the share of unlabelled examples each category labels
// positive (default -1: the share of positives among the labelled lines).
// Both are classified and timed; the transductive models are the ones kept.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "platform/Workers.h"
#include "svm/CategoryModels.h"
#include "svm/SVM.h"

namespace {

// Labels of the lines of a vector file (0 for a line without one).
std::vector<int> ReadLabels(const std::string& path) {
  std::vector<int> labels;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    labels.push_back(std::atoi(line.c_str()));
  }
  return labels;
}

// Copies the labelled lines of `from` to `to`.
bool WriteLabelledLines(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (std::atoi(line.c_str()) != 0) out << line << '\n';
  }
  // The last bytes reach the file only when it is closed; that write may
  // fail too. A file not written whole is removed.
  out.close();
  if (out) return true;
  std::remove(to.c_str());
  return false;
}

// The switch count of a transductive run's message (0 for none).
long SwitchCount(const std::string& message) {
  long n = 0;
  return std::sscanf(message.c_str(), "Number of switches: %ld", &n) == 1 ? n : 0;
}

std::string ModelFile(const std::string& models, const char* stem, int k) {
  return models + stem + std::to_string(k) + ".mdl";
}

// What a category's failed training means, for its line.
const char* FailureText(int nResult) {
  switch (nResult) {
    case kLearnNotWritten: return "the model file could not be written";
    case kLearnNotFinite: return "the training met a value that is not finite (the kernel settings give no finite kernel)";
    case kLearnNoSupportVectors:
      return "the model has no support vector although the category has examples of both labels (the kernel "
             "settings train no model)";
    default: return "the training file cannot be read";
  }
}

// Trains the models of categories 1 .. nClasses from `train`, one line per
// category, and counts the categories whose training stopped before
// converging; returns the wall and processor time, or nothing (and says why,
// marking each category that failed) when the training file cannot be read
// or a category's training failed.
std::optional<bench::Times> TrainModels(CSVM& svm, const std::string& train, const std::string& models, const char* stem,
                         int nClasses, long& nSwitches, int& nStopped) {
  svm.m_param.m_strTrainFile = train;
  std::vector<std::string> files;
  for (int k = 1; k <= nClasses; ++k) files.push_back(ModelFile(models, stem, k));
  const bench::Timer timer;
  const std::vector<CategoryTraining> outcomes = LearnCategories(svm, files, workers::Count());
  bench::Times times = timer.Elapsed();
  nSwitches = 0;
  nStopped = 0;
  int nRetrained = 0, nFailed = 0;
  for (size_t k = 0; k < outcomes.size(); ++k) {
    const CategoryTraining& o = outcomes[k];
    if (o.nResult == kLearnUnreadable) {
      std::fprintf(stderr, "cannot read %s\n", train.c_str());
      return std::nullopt;
    }
    nRetrained += o.nAttempts - 1;
    if (o.nResult < 0) {
      std::printf("category %zu: FAILED, %s: %s\n", k + 1, FailureText(o.nResult), files[k].c_str());
      ++nFailed;
      continue;
    }
    const long nNew = SwitchCount(o.strMessage);
    nSwitches += nNew;
    nStopped += o.nResult == kLearnStoppedEarly;
    std::printf("category %zu: train %.3f s, %d iterations, max violation %.6f%s, %d misclassified, %d kernel evaluations",
                k + 1, o.dSeconds, o.nIterations, o.dMaxDiff,
                o.nResult == kLearnStoppedEarly ? " (stopped before converging)" : "",
                o.nMisclassified, o.nKernelEvaluations);
    if (nNew) std::printf(", %ld label switches", nNew);
    std::printf("\n");
  }
  if (nStopped) std::printf("%d of %d categories stopped before converging\n", nStopped, nClasses);
  std::printf("workers %u, categories trained again after a wrong start state %d\n", workers::Count(), nRetrained);
  if (nFailed) {
    std::fprintf(stderr, "the training of %d of %d categories failed\n", nFailed, nClasses);
    return std::nullopt;
  }
  return times;
}

// The decision values of every test document under the models of
// categories 1 .. nClasses; nothing (and says why) when a model file or the
// test file cannot be read, or a kernel value is not finite.
std::optional<std::vector<std::vector<double>>> ClassifyAll(CSVM& svm, const std::string& models, const char* stem,
                                                            int nClasses, size_t nTest) {
  std::vector<std::string> files;
  for (int k = 1; k <= nClasses; ++k) files.push_back(ModelFile(models, stem, k));
  std::vector<std::vector<double>> values;
  const std::vector<int> results = ClassifyCategories(svm, files, nTest, values, workers::Count());
  for (size_t k = 0; k < results.size(); ++k) {
    if (results[k] != kClassified) {
      std::fprintf(stderr, "cannot classify %s with the model file %s%s\n", svm.m_param.m_strTestFile.c_str(),
                   files[k].c_str(),
                   results[k] == kClassifyNotFinite ? ": a kernel value of a test document is not finite" : "");
      return std::nullopt;
    }
  }
  std::vector<std::vector<double>> scores(nTest, std::vector<double>(static_cast<size_t>(nClasses), 0.0));
  for (size_t k = 0; k < values.size(); ++k)
    for (size_t j = 0; j < nTest; ++j) scores[j][k] = values[k][j];
  return scores;
}

// The share of documents whose largest decision value is their label's.
double Accuracy(const std::vector<std::vector<double>>& scores, const std::vector<int>& labels) {
  size_t nCorrect = 0;
  for (size_t j = 0; j < scores.size(); ++j) {
    size_t nBest = 0;
    for (size_t c = 1; c < scores[j].size(); ++c)
      if (scores[j][nBest] < scores[j][c]) nBest = c;
    if (static_cast<int>(nBest) + 1 == labels[j]) ++nCorrect;
  }
  return scores.empty() ? 0.0 : static_cast<double>(nCorrect) / static_cast<double>(scores.size());
}

// Removes the folder it holds, with everything in it, when it goes away.
struct TemporaryFolder {
  std::string strPath;
  ~TemporaryFolder() {
    std::error_code error;
    if (!strPath.empty()) std::filesystem::remove_all(strPath, error);
  }
};

int Usage() {
  std::fprintf(stderr,
               "usage: svm_bench TRAIN_FILE TEST_FILE [--kernel 0..4] [--degree D] [--gamma G] [--scale S]\n"
               "       [--offset C] [--models DIR] [--pos-ratio P] [--workers N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string train = argv[1], test = argv[2];
  CSVM svm;
  double dPosRatio = -1.0;
  std::string models;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--kernel") svm.m_param.m_nKernelType = std::atoi(argv[++i]);
    else if (arg == "--degree") svm.m_param.m_nPolyDegree = std::atoi(argv[++i]);
    else if (arg == "--gamma") svm.m_param.m_dRbfGamma = std::atof(argv[++i]);
    else if (arg == "--scale") svm.m_param.m_dKernelScale = std::atof(argv[++i]);
    else if (arg == "--offset") svm.m_param.m_dKernelOffset = std::atof(argv[++i]);
    else if (arg == "--models") models = argv[++i];
    else if (arg == "--pos-ratio") dPosRatio = std::atof(argv[++i]);
    else if (arg == "--workers") workers::SetCount(static_cast<unsigned>(std::atoi(argv[++i])));
    else return Usage();
  }
  // Without --models the models go to a folder of their own that is
  // removed at the end, also when a step fails.
  const bool bTemporary = models.empty();
  TemporaryFolder temporary;
  if (bTemporary) {
    char templ[] = "/tmp/svm_bench-XXXXXX";
    if (!mkdtemp(templ)) return 1;
    models = temporary.strPath = templ;
  }
  if (models.back() != '/') models += '/';
  std::error_code error;
  std::filesystem::create_directories(models, error);
  if (error) {
    std::fprintf(stderr, "cannot create the model folder %s: %s\n", models.c_str(), error.message().c_str());
    return 1;
  }

  const std::vector<int> trainLabels = ReadLabels(train), testLabels = ReadLabels(test);
  int nClasses = 0;
  size_t nUnlabelled = 0;
  for (int l : trainLabels) {
    nClasses = std::max(nClasses, l);
    nUnlabelled += l == 0;
  }
  const size_t nTest = testLabels.size();
  if (nClasses == 0) {
    std::fprintf(stderr, "no labelled line in %s (or it cannot be read)\n", train.c_str());
    return 1;
  }
  if (nTest == 0) {
    std::fprintf(stderr, "no line in %s (or it cannot be read)\n", test.c_str());
    return 1;
  }

  svm.m_param.m_strTestFile = test;
  const std::string labelled = models + "labelled.dat";
  bench::Times inductive;
  double dInductiveAccuracy = 0.0;
  long nSwitches = 0;
  int nStopped = 0;
  if (nUnlabelled) {
    std::printf("%zu of %zu training lines unlabelled; inductive, the labelled lines only:\n", nUnlabelled,
                trainLabels.size());
    if (!WriteLabelledLines(train, labelled)) {
      std::fprintf(stderr, "cannot write %s\n", labelled.c_str());
      return 1;
    }
    const std::optional<bench::Times> trained =
        TrainModels(svm, labelled, models, "inductive", nClasses, nSwitches, nStopped);
    if (!trained) return 1;
    inductive = *trained;
    const std::optional<std::vector<std::vector<double>>> scores =
        ClassifyAll(svm, models, "inductive", nClasses, nTest);
    if (!scores) return 1;
    dInductiveAccuracy = Accuracy(*scores, testLabels);
    svm.m_param.m_dTransductionPosRatio = dPosRatio;
    std::printf("transductive, all lines, positive share %g:\n", dPosRatio);
  }
  const std::optional<bench::Times> trained = TrainModels(svm, train, models, "model", nClasses, nSwitches, nStopped);
  if (!trained) return 1;
  const bench::Times training = *trained;
  const bench::Timer classifying;
  const std::optional<std::vector<std::vector<double>>> classified = ClassifyAll(svm, models, "model", nClasses, nTest);
  const bench::Times classify = classifying.Elapsed();
  if (!classified) return 1;
  const std::vector<std::vector<double>>& scores = *classified;
  const double dAccuracy = Accuracy(scores, testLabels);

  if (!bTemporary) {
    std::ostringstream decisions;
    for (const std::vector<double>& row : scores) {
      for (size_t c = 0; c < row.size(); ++c) decisions << (c ? " " : "") << row[c];
      decisions << "\n";
    }
    std::ofstream out(models + "decisions.txt", std::ios::binary);
    out << decisions.str();
    out.close();
    if (!out) {
      std::remove((models + "decisions.txt").c_str());
      std::fprintf(stderr, "cannot write %sdecisions.txt\n", models.c_str());
      return 1;
    }
  }
  struct rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  if (nUnlabelled) {
    std::printf("inductive:    training %.3f s in all, accuracy %.4f\n", inductive.dWall, dInductiveAccuracy);
    std::printf("transductive: training %.3f s in all, %ld label switches, accuracy %.4f\n", training.dWall,
                nSwitches, dAccuracy);
  }
  std::printf("training %.3f s wall, %.3f s cpu; classifying %.3f s wall, %.3f s cpu\n", training.dWall,
              training.dCpu, classify.dWall, classify.dCpu);
  std::printf("peak memory %ld KiB\n", usage.ru_maxrss);
  std::printf("accuracy=%.4f\n", dAccuracy);
  return 0;
}
