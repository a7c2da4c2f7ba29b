// Classifies a result folder's "test.dat" against its "train.dat" with the
// k-nearest-neighbour classifier and reports time, peak memory and the
// micro-averaged accuracy against the labels of "test.dat".
//
// usage: knn_bench RESULT_DIR [--k N] [--similarity 0|1|2] [--check N]
//   --check N  also classifies the first N documents by comparing them with
//              every training vector pair by pair, and reports its time and
//              the answers that differ (there should be none).

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/KnnClassifier.h"
#include "platform/TextFile.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// The non-empty lines of a vector file, each split into its 0-based label and the rest.
bool ReadLines(const std::string& path, std::vector<int>& labels, std::vector<std::string>& rests) {
  CTextFileReader in;
  if (!in.Open(path)) return false;
  std::string line;
  while (in.ReadLine(line)) {
    if (line.empty()) continue;
    size_t blank = line.find(' ');
    labels.push_back(std::atoi(line.substr(0, blank).c_str()) - 1);
    rests.push_back(blank == std::string::npos ? std::string() : line.substr(blank + 1));
  }
  return !in.Failed();
}

// The answer for `doc` by the plain definition: every training vector
// compared pair by pair, a full stable sort, and the vote.
int PlainAnswer(CKnnClassifier& knn, const SparseVector& doc) {
  knn.m_lstNeighbours.clear();
  for (const TrainingVector& t : knn.m_lstTraining)
    knn.m_lstNeighbours.push_back({t.nCategory, knn.Similarity(doc, t.mapWeights)});
  const uint32_t k = knn.m_nK;
  std::stable_sort(knn.m_lstNeighbours.begin(), knn.m_lstNeighbours.end(),
                   [](const Neighbour& x, const Neighbour& y) { return x.dSimilarity > y.dSimilarity; });
  std::vector<uint32_t> votes(knn.m_nClassCount, 0);
  for (size_t i = 0; i < std::min<size_t>(k, knn.m_lstNeighbours.size()); ++i) {
    int c = knn.m_lstNeighbours[i].nCategory;
    if (c >= 0 && static_cast<uint32_t>(c) < knn.m_nClassCount) ++votes[static_cast<size_t>(c)];
  }
  int best = 0;
  for (size_t i = 1; i < votes.size(); ++i)
    if (votes[i] > votes[static_cast<size_t>(best)]) best = static_cast<int>(i);
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: knn_bench RESULT_DIR [--k N] [--similarity 0|1|2] [--check N]\n");
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') folder += '/';
  CKnnClassifier knn;
  size_t check = 0;
  for (int i = 2; i + 1 < argc; i += 2) {
    unsigned long value = std::strtoul(argv[i + 1], nullptr, 10);
    if (std::strcmp(argv[i], "--k") == 0) {
      knn.m_nK = static_cast<uint32_t>(value);
    } else if (std::strcmp(argv[i], "--similarity") == 0) {
      knn.m_nSimilarity = static_cast<uint32_t>(value);
    } else if (std::strcmp(argv[i], "--check") == 0) {
      check = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }

  std::vector<int> trainLabels, labels;
  std::vector<std::string> trainRests, rests;
  if (!ReadLines(folder + "train.dat", trainLabels, trainRests) || !ReadLines(folder + "test.dat", labels, rests)) {
    std::fprintf(stderr, "cannot read %strain.dat and test.dat\n", folder.c_str());
    return 1;
  }
  int maxLabel = 0;
  for (int label : trainLabels) maxLabel = std::max(maxLabel, label);
  knn.m_nClassCount = static_cast<uint32_t>(maxLabel + 1);
  knn.m_strResultFolder = folder;
  trainRests.clear();
  trainRests.shrink_to_fit();
  std::printf("training vectors %zu, documents %zu, categories %u, k %u, similarity %u\n", trainLabels.size(),
              labels.size(), knn.m_nClassCount, knn.m_nK, knn.m_nSimilarity);

  std::vector<int> answers;
  auto start = std::chrono::steady_clock::now();
  knn.ClassifyFile(folder + "test.dat", answers);
  std::printf("load and classify: %.3f s\n", Seconds(start));
  std::vector<int> again;
  start = std::chrono::steady_clock::now();
  knn.ClassifyFile(folder + "test.dat", again);
  std::printf("classify with cached training vectors: %.3f s\n", Seconds(start));
  if (again != answers) std::printf("the second run answered differently\n");

  if (check > 0) {
    check = std::min(check, rests.size());
    size_t differ = 0;
    start = std::chrono::steady_clock::now();
    for (size_t d = 0; d < check; ++d)
      if (PlainAnswer(knn, CKnnClassifier::ParseVector(rests[d])) != answers[d]) ++differ;
    double plain = Seconds(start);
    std::printf("pair-by-pair check of %zu documents: %.3f s (%.2f ms per document), %zu answers differ\n", check,
                plain, 1000.0 * plain / static_cast<double>(check), differ);
  }
  std::printf("peak memory: %.1f MiB\n", PeakMiB());

  size_t correct = 0;
  for (size_t d = 0; d < std::min(answers.size(), labels.size()); ++d)
    if (answers[d] == labels[d]) ++correct;
  std::printf("accuracy=%.6f\n", labels.empty() ? 0.0 : static_cast<double>(correct) / static_cast<double>(labels.size()));
  return 0;
}
