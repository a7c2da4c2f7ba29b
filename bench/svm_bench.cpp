// Trains one model per category (one against the rest) from a training
// vector file, classifies a test vector file with every model and reports
// the training time and iterations per category, the peak memory and the
// accuracy of taking the category with the largest decision value.
//
//   svm_bench TRAIN_FILE TEST_FILE [--kernel 0..4] [--models DIR]
//
// With --models the model files stay in DIR, beside "decisions.txt" (one
// line per test document, the K decision values).

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

int Usage() {
  std::fprintf(stderr, "usage: svm_bench TRAIN_FILE TEST_FILE [--kernel 0..4] [--models DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string train = argv[1], test = argv[2];
  int nKernel = 0;
  std::string models;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--kernel" && i + 1 < argc) nKernel = std::atoi(argv[++i]);
    else if (arg == "--models" && i + 1 < argc) models = argv[++i];
    else return Usage();
  }
  bool bTemporary = models.empty();
  if (bTemporary) {
    char templ[] = "/tmp/svm_bench-XXXXXX";
    if (!mkdtemp(templ)) return 1;
    models = templ;
  }
  if (models.back() != '/') models += '/';

  const std::vector<int> trainLabels = ReadLabels(train), testLabels = ReadLabels(test);
  int nClasses = 0;
  for (int l : trainLabels) nClasses = std::max(nClasses, l);
  const size_t nTest = testLabels.size();
  std::vector<std::vector<double>> scores(nTest, std::vector<double>(static_cast<size_t>(nClasses), 0.0));

  CSVM svm;
  svm.m_param.m_nKernelType = nKernel;
  svm.m_param.m_strTrainFile = train;
  svm.m_param.m_strTestFile = test;
  double dTotal = 0.0;
  for (int k = 1; k <= nClasses; ++k) {
    svm.m_param.m_strModelFile = models + "model" + std::to_string(k) + ".mdl";
    const auto start = std::chrono::steady_clock::now();
    if (svm.Learn(k) != 0) {
      std::fprintf(stderr, "cannot read %s\n", train.c_str());
      return 1;
    }
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    dTotal += dSeconds;
    std::printf("category %d: train %.3f s, %d iterations, max violation %.6f, %d misclassified, %d kernel evaluations\n",
                k, dSeconds, svm.m_nIterations, svm.m_dMaxDiff, svm.m_nMisclassified, svm.m_nKernelEvaluations);
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<double> values(nTest);
  for (int k = 1; k <= nClasses; ++k) {
    std::fill(values.begin(), values.end(), 0.0);
    svm.m_param.m_strModelFile = models + "model" + std::to_string(k) + ".mdl";
    if (svm.Classify(values.data(), values.size()) != 0) std::fprintf(stderr, "cannot classify with model %d\n", k);
    for (size_t j = 0; j < nTest; ++j) scores[j][static_cast<size_t>(k - 1)] = values[j];
  }
  const double dClassify = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  size_t nCorrect = 0;
  std::ostringstream decisions;
  for (size_t j = 0; j < nTest; ++j) {
    int nBest = 0;
    for (int c = 1; c < nClasses; ++c)
      if (scores[j][static_cast<size_t>(nBest)] < scores[j][static_cast<size_t>(c)]) nBest = c;
    if (nBest + 1 == testLabels[j]) ++nCorrect;
    for (int c = 0; c < nClasses; ++c) decisions << (c ? " " : "") << scores[j][static_cast<size_t>(c)];
    decisions << "\n";
  }
  if (bTemporary) {
    for (int k = 1; k <= nClasses; ++k) std::remove((models + "model" + std::to_string(k) + ".mdl").c_str());
    rmdir(models.c_str());
  } else {
    std::ofstream(models + "decisions.txt") << decisions.str();
  }
  struct rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("training %.3f s in all, classifying %.3f s\n", dTotal, dClassify);
  std::printf("peak memory %ld KiB\n", usage.ru_maxrss);
  std::printf("accuracy=%.4f\n", nTest ? static_cast<double>(nCorrect) / static_cast<double>(nTest) : 0.0);
  return 0;
}
