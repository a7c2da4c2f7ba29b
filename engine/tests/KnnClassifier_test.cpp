#include "engine/KnnClassifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "testsupport/TempDir.h"

namespace {

// Five training vectors in three categories. Every weight is a binary
// fraction, so every distance below is exact and the ties are real ties:
// t3 and t4 differ only by a zero-valued pair, so they are equally similar
// to every document under every kind.
const char* const kTrain =
    "1 1:1 2:0.5\r\n"            // t0, category 0
    "2 1:0.75 2:0.25 3:0.25\r\n"  // t1, category 1
    "3 2:1\r\n"                   // t2, category 2
    "\r\n"                        // empty lines hold no vector
    "2 4:1\r\n"                   // t3, category 1
    "1 4:1 5:0\r\n";              // t4, category 0

std::vector<int> CategoriesOfVoters(const CKnnClassifier& knn) {
  std::vector<int> categories;
  size_t voters = std::min<size_t>(knn.m_nK, knn.m_lstNeighbours.size());
  for (size_t i = 0; i < voters; ++i) categories.push_back(knn.m_lstNeighbours[i].nCategory);
  return categories;
}

// The classification of `doc` by the plain definition: the similarity to
// every training vector, a stable sort, and the vote.
int ReferenceAnswer(const CKnnClassifier& knn, const SparseVector& doc, std::vector<Neighbour>& ranked) {
  ranked.clear();
  for (const TrainingVector& t : knn.m_lstTraining) ranked.push_back({t.nCategory, knn.Similarity(doc, t.mapWeights)});
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Neighbour& x, const Neighbour& y) { return x.dSimilarity > y.dSimilarity; });
  std::vector<int> votes(knn.m_nClassCount, 0);
  for (size_t i = 0; i < std::min<size_t>(knn.m_nK, ranked.size()); ++i) ++votes[ranked[i].nCategory];
  int best = 0;
  for (int i = 1; i < static_cast<int>(votes.size()); ++i)
    if (votes[i] > votes[best]) best = i;
  return best;
}

}  // namespace

TEST(KnnClassifier, DefaultsAreTwentyNeighboursAndCosine) {
  CKnnClassifier knn;
  EXPECT_EQ(knn.m_nK, 20u);
  EXPECT_EQ(knn.m_nSimilarity, 0u);
  EXPECT_FALSE(knn.m_bLoaded);
  EXPECT_TRUE(knn.m_strResultFolder.empty());
}

TEST(KnnClassifier, KnownNeighboursForEveryKind) {
  struct Case {
    uint32_t kind;
    uint32_t k;
    const char* doc;
    int answer;
    std::vector<int> voters;  // categories of the voters, nearest first
    double nearest;           // similarity of the nearest
  };
  const double cosG = 0.75 / std::sqrt(0.6875);  // "1:1" against t1
  const Case cases[] = {
      // cosine: t1 is closest in angle; the scale of the document does not matter
      {0, 1, "0 1:1", 1, {1}, cosG},
      {0, 4, "0 1:1", 1, {1, 0, 2, 1}, cosG},
      {0, 1, "0 1:2", 1, {1}, cosG},
      {0, 1, "0 4:1", 1, {1}, 1.0},        // t3 and t4 tie: t3 comes first in the file
      {0, 2, "0 4:1", 0, {1, 0}, 1.0},     // one vote each: the lower category wins
      {0, 3, "0", 0, {0, 1, 2}, 0.0},      // no pairs: all 0, the first lines vote
      // Manhattan: the single small difference of t0 beats three of t1
      {1, 1, "0 1:1", 0, {0}, -0.5},
      {1, 3, "0 1:1", 0, {0, 1, 2}, -0.5},
      {1, 4, "0 1:1", 1, {0, 1, 2, 1}, -0.5},  // t2, t3, t4 tie at -2 in file order
      {1, 1, "0", 2, {2}, -1.0},               // absent features count in full
      {1, 1, "0 4:1", 1, {1}, 0.0},
      {5, 1, "0 1:1", 0, {0}, -0.5},           // any other kind is Manhattan
      // Euclidean: three small differences of t1 beat the one of t0
      {2, 1, "0 1:1", 1, {1}, -std::sqrt(0.1875)},
      {2, 1, "0 1:2", 0, {0}, -std::sqrt(1.25)},
      {2, 1, "0", 1, {1}, -std::sqrt(0.6875)},
      {2, 1, "0 4:1", 1, {1}, 0.0},
      // every training vector votes when k exceeds their number; none when k is 0
      {1, 50, "0 1:1", 0, {0, 1, 2, 1, 0}, -0.5},
      {0, 0, "0 1:1", 0, {}, 0.0},
  };
  CTempDir dir;
  dir.WriteFile("train.dat", kTrain);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " k " << c.k << " doc \"" << c.doc << "\"");
    dir.WriteFile("test.dat", std::string(c.doc) + "\r\n");
    CKnnClassifier knn;
    knn.m_nK = c.k;
    knn.m_nSimilarity = c.kind;
    knn.m_nClassCount = 3;
    knn.m_strResultFolder = dir.Folder();
    std::vector<int> answers;
    knn.ClassifyFile(dir.Folder() + "test.dat", answers);
    ASSERT_EQ(answers, std::vector<int>{c.answer});
    EXPECT_EQ(CategoriesOfVoters(knn), c.voters);
    ASSERT_EQ(knn.m_lstNeighbours.size(), 5u);
    if (c.k > 0) {
      EXPECT_DOUBLE_EQ(knn.m_lstNeighbours[0].dSimilarity, c.nearest);
    }
  }
}

TEST(KnnClassifier, IdenticalVectorsAreAsCloseAsPossible) {
  const SparseVector v = CKnnClassifier::ParseVector("1:0.267261 4:0.534522 9:0.801784");
  CKnnClassifier knn;
  EXPECT_NEAR(knn.Similarity(v, v), 1.0, 1e-12);
  EXPECT_EQ(knn.Similarity(v, {}), 0.0);
  knn.m_nSimilarity = 1;
  EXPECT_EQ(knn.Similarity(v, v), 0.0);
  EXPECT_DOUBLE_EQ(knn.Similarity(v, {}), -(0.267261 + 0.534522 + 0.801784));
  knn.m_nSimilarity = 2;
  EXPECT_EQ(knn.Similarity(v, v), 0.0);
  EXPECT_DOUBLE_EQ(knn.Similarity({}, v), -std::sqrt(0.267261 * 0.267261 + 0.534522 * 0.534522 + 0.801784 * 0.801784));
}

TEST(KnnClassifier, ParseVectorReadsAsFarAsTheNumbersGo) {
  struct Case {
    const char* text;
    SparseVector expected;
  };
  const Case cases[] = {
      {"1:0.5 3:0.25", {{0, 0.5}, {2, 0.25}}},
      {"3:0.25 1:0.5", {{0, 0.5}, {2, 0.25}}},   // order on the line does not matter
      {"2:1 2:5 1:3 2:7", {{0, 3.0}, {1, 1.0}}},  // a repeated feature keeps its first value
      {"  1:0.5   2:1 ", {{0, 0.5}, {1, 1.0}}},   // runs of blanks give empty tokens
      {"4", {{3, 0.0}}},                          // no ':' means no value
      {"x:1 7:abc 8:1.5e1", {{-1, 1.0}, {6, 0.0}, {7, 15.0}}},
      {"0:2 -3:1", {{-4, 1.0}, {-1, 2.0}}},
      {"99999999999:1", {{std::numeric_limits<int32_t>::max(), 1.0}}},  // kept within 32 bits
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CKnnClassifier::ParseVector(c.text), c.expected) << c.text;
}

TEST(KnnClassifier, VoteRanksStablyAndCountsInRange) {
  struct Case {
    uint32_t k;
    std::vector<Neighbour> neighbours;
    int answer;
    std::vector<int> voters;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {1, {{2, 0.5}, {0, 0.5}}, 2, {2}},                       // equal similarity: file order
      {3, {{2, 0.9}, {1, 0.1}, {0, 0.8}, {2, 0.7}}, 2, {2, 0, 2}},
      {3, {{1, 0.9}, {0, 0.8}, {2, 0.7}, {2, 0.1}}, 0, {1, 0, 2}},  // one vote each: lowest index
      {2, {{0, 0.1}, {1, 0.2}, {2, 0.3}, {1, 0.2}}, 1, {2, 1}},
      {3, {{-1, 0.9}, {7, 0.8}, {2, 0.1}, {0, 0.0}}, 2, {-1, 7, 2}},  // outside the categories: no vote
      {1, {{0, nan}, {1, -5.0}}, 1, {1}},                      // broken values rank last
      {0, {{2, 0.9}}, 0, {}},
      {5, {}, 0, {}},
  };
  for (const Case& c : cases) {
    CKnnClassifier knn;
    knn.m_nK = c.k;
    knn.m_nClassCount = 3;
    knn.m_lstNeighbours = c.neighbours;
    EXPECT_EQ(knn.Vote(), c.answer) << c.k << " " << c.neighbours.size();
    EXPECT_EQ(CategoriesOfVoters(knn), c.voters) << c.k << " " << c.neighbours.size();
    EXPECT_EQ(knn.m_lstNeighbours.size(), c.neighbours.size());
  }
}

TEST(KnnClassifier, TrainingVectorsAreCachedUntilDeclaredStale) {
  CTempDir dir;
  dir.WriteFile("a/train.dat", "1 1:1\n2 2:1\n");
  dir.WriteFile("b/train.dat", "2 1:1\n1 2:1\n");
  dir.WriteFile("test.dat", "1 1:1\n\n2 2:1\n");  // the empty line gives no answer
  CKnnClassifier knn;
  knn.m_nK = 1;
  knn.m_nClassCount = 2;
  knn.m_strResultFolder = dir.Folder() + "a/";
  std::vector<int> answers{7};  // answers are appended
  knn.ClassifyFile(dir.Folder() + "test.dat", answers);
  EXPECT_EQ(answers, (std::vector<int>{7, 0, 1}));
  ASSERT_TRUE(knn.m_bLoaded);
  ASSERT_EQ(knn.m_lstTraining.size(), 2u);
  EXPECT_EQ(knn.m_lstTraining[1].nCategory, 1);

  // While loaded, neither the folder setting nor the file matters.
  knn.m_strResultFolder = dir.Folder() + "b/";
  std::filesystem::remove(dir.Folder() + "a/train.dat");
  answers.clear();
  knn.ClassifyFile(dir.Folder() + "test.dat", answers);
  EXPECT_EQ(answers, (std::vector<int>{0, 1}));

  // Stale: the next run reads the folder's "train.dat" again.
  knn.m_bLoaded = false;
  answers.clear();
  knn.ClassifyFile(dir.Folder() + "test.dat", answers);
  EXPECT_EQ(answers, (std::vector<int>{1, 0}));
}

TEST(KnnClassifier, MissingFilesGiveNoAnswers) {
  CTempDir dir;
  dir.WriteFile("test.dat", "1 1:1\n");
  CKnnClassifier knn;
  knn.m_nClassCount = 2;
  knn.m_strResultFolder = dir.Folder();
  std::vector<int> answers;
  EXPECT_FALSE(knn.ClassifyFile(dir.Folder() + "test.dat", answers));  // no "train.dat"
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(knn.m_bLoaded);

  dir.WriteFile("train.dat", "");
  EXPECT_FALSE(knn.ClassifyFile(dir.Folder() + "missing.dat", answers));
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(knn.m_bLoaded);  // an empty training file still loads

  EXPECT_TRUE(knn.ClassifyFile(dir.Folder() + "test.dat", answers));
  EXPECT_EQ(answers, std::vector<int>{0});  // no training vectors: no votes
}

// Many near ties: weights from a few values, rounded to six decimals as the
// vector files hold them, with repeated and almost repeated training vectors.
// Every answer and every voter's similarity must equal those of the plain
// comparison with every training vector.
TEST(KnnClassifier, AnswersEqualThoseOfThePlainComparison) {
  std::mt19937 random(12345);
  auto vectorLine = [&](int label, bool allowEmpty) {
    static const double kLevels[] = {1, 2, 3, 1, 1, 5, 0.5};
    std::vector<std::pair<int, double>> pairs;
    int count = std::uniform_int_distribution<int>(allowEmpty ? 0 : 1, 6)(random);
    for (int f = 1; f <= 24 && static_cast<int>(pairs.size()) < count; ++f)
      if (random() % 4 == 0) pairs.emplace_back(f, kLevels[random() % 7]);
    double length = 0;
    for (auto& p : pairs) length += p.second * p.second;
    std::string line = std::to_string(label);
    char buf[64];
    for (auto& p : pairs) {
      std::snprintf(buf, sizeof buf, " %d:%.6f", p.first, p.second / std::sqrt(length));
      line += buf;
    }
    return line;
  };
  std::string train, test;
  std::vector<std::string> lines;
  for (int i = 0; i < 400; ++i) {
    int label = 1 + static_cast<int>(random() % 4);
    if (!lines.empty() && random() % 5 == 0) {
      // a repeat, or a repeat whose last weight is one millionth larger
      std::string line = std::to_string(label) + lines[random() % lines.size()].substr(1);
      if (random() % 2 && line.back() != '0' && line.back() != '9' && line.find(':') != std::string::npos) line.back()++;
      lines.push_back(line);
    } else {
      lines.push_back(vectorLine(label, true));
    }
    train += lines.back() + "\r\n";
  }
  for (int i = 0; i < 80; ++i) test += (i % 3 == 0 ? lines[random() % lines.size()] : vectorLine(1, i % 20 == 0)) + "\n";
  CTempDir dir;
  dir.WriteFile("train.dat", train);
  dir.WriteFile("test.dat", test);
  // One file per document, to see each document's voters.
  std::vector<std::string> docs;
  for (size_t start = 0, end; (end = test.find('\n', start)) != std::string::npos; start = end + 1) {
    docs.push_back(test.substr(start, end - start));
    dir.WriteFile(std::to_string(docs.size()) + ".dat", docs.back() + "\n");
  }

  for (uint32_t kind : {0u, 1u, 2u}) {
    for (uint32_t k : {1u, 3u, 10u, 40u}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " k " << k);
      CKnnClassifier knn;
      knn.m_nK = k;
      knn.m_nSimilarity = kind;
      knn.m_nClassCount = 4;
      knn.m_strResultFolder = dir.Folder();
      std::vector<int> all;
      knn.ClassifyFile(dir.Folder() + "test.dat", all);
      ASSERT_EQ(all.size(), docs.size());
      for (size_t d = 0; d < docs.size(); ++d) {
        const std::string& doc = docs[d];
        std::vector<int> answers;
        knn.ClassifyFile(dir.Folder() + std::to_string(d + 1) + ".dat", answers);
        ASSERT_EQ(answers, std::vector<int>{all[d]});
        std::vector<Neighbour> ranked;
        size_t blank = doc.find(' ');
        SparseVector parsed = CKnnClassifier::ParseVector(blank == std::string::npos ? "" : doc.substr(blank + 1));
        EXPECT_EQ(answers[0], ReferenceAnswer(knn, parsed, ranked)) << doc;
        for (size_t i = 0; i < k; ++i) {
          EXPECT_EQ(knn.m_lstNeighbours[i].nCategory, ranked[i].nCategory) << doc << " rank " << i;
          EXPECT_EQ(knn.m_lstNeighbours[i].dSimilarity, ranked[i].dSimilarity) << doc << " rank " << i;
        }
      }
    }
  }
}

// Weights whose size voids the error bounds are compared pair by pair.
TEST(KnnClassifier, ExtremeWeightsAreComparedExactly) {
  CTempDir dir;
  dir.WriteFile("train.dat", "1 1:1e300 2:1\n2 2:1\n1 1:inf\n2 1:nan\n");
  dir.WriteFile("test.dat", "0 2:1\n0 1:1e-200 2:1\n");
  for (uint32_t kind : {0u, 1u, 2u}) {
    CKnnClassifier knn;
    knn.m_nK = 1;
    knn.m_nSimilarity = kind;
    knn.m_nClassCount = 2;
    knn.m_strResultFolder = dir.Folder();
    std::vector<int> answers;
    knn.ClassifyFile(dir.Folder() + "test.dat", answers);
    EXPECT_EQ(answers, (std::vector<int>{1, 1})) << kind;
  }
}
