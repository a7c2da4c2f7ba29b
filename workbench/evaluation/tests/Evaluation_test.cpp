// The evaluation's figures on small result lists whose counts are worked
// out by hand.
#include "evaluation/Evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using evaluation::BuildConfusionMatrix;
using evaluation::ComputeStatistics;
using evaluation::ConfusionMatrix;

std::vector<ClassInfo> Classes(std::initializer_list<const char*> names) {
  std::vector<ClassInfo> classes;
  for (const char* name : names) classes.push_back({name, 0});
  return classes;
}

// One result per (true, assigned) pair, `times` times each.
std::vector<DocResult> Results(std::initializer_list<std::pair<std::pair<int, int>, int>> groups) {
  std::vector<DocResult> results;
  for (const auto& [pair, times] : groups)
    for (int i = 0; i < times; ++i) results.push_back({pair.first, pair.second, "d.txt"});
  return results;
}

struct Evaluated {
  ConfusionMatrix matrix;
  int32_t nDocs;
  evaluation::Statistics stats;
};

Evaluated Evaluate(const std::vector<ClassInfo>& classes, const std::vector<DocResult>& results) {
  Evaluated e;
  e.matrix = BuildConfusionMatrix(results, classes.size());
  e.nDocs = evaluation::CountedDocuments(e.matrix);
  e.stats = ComputeStatistics(e.matrix, classes, e.nDocs);
  return e;
}

void ExpectCounts(const ContingencyCounts& counts, int a, int b, int c, int d, const char* what) {
  EXPECT_EQ(counts.nTruePositive, a) << what;
  EXPECT_EQ(counts.nFalsePositive, b) << what;
  EXPECT_EQ(counts.nFalseNegative, c) << what;
  EXPECT_EQ(counts.nTrueNegative, d) << what;
}

}  // namespace

TEST(Evaluation, ThreeCategoriesWithOneDocumentAssignedWrong) {
  // 4, 3 and 3 test documents; one of category 0 went to category 1.
  const auto classes = Classes({"A", "B", "C"});
  const Evaluated e = Evaluate(classes, Results({{{0, 0}, 3}, {{0, 1}, 1}, {{1, 1}, 3}, {{2, 2}, 3}}));
  EXPECT_EQ(e.matrix, (ConfusionMatrix{{3, 1, 0}, {0, 3, 0}, {0, 0, 3}}));
  EXPECT_EQ(e.nDocs, 10);
  ASSERT_EQ(e.stats.vecCounts.size(), 4u);
  ExpectCounts(e.stats.vecCounts[0], 3, 0, 1, 6, "A");
  ExpectCounts(e.stats.vecCounts[1], 3, 1, 0, 6, "B");
  ExpectCounts(e.stats.vecCounts[2], 3, 0, 0, 7, "C");
  ExpectCounts(e.stats.vecCounts[3], 9, 1, 1, 19, "total");

  const std::vector<ClassScore>& s = e.stats.vecScores;
  ASSERT_EQ(s.size(), 5u);
  const double want[][2] = {{0.75, 1.0}, {1.0, 0.75}, {1.0, 1.0}, {11.0 / 12, 11.0 / 12}, {0.9, 0.9}};
  const std::string names[] = {"A", "B", "C", evaluation::kMacroName, evaluation::kMicroName};
  const int chartRecall[] = {75, 100, 100, 91, 90};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(s[i].strName, names[i]);
    EXPECT_DOUBLE_EQ(s[i].dRecall, want[i][0]) << i;
    EXPECT_DOUBLE_EQ(s[i].dPrecision, want[i][1]) << i;
    EXPECT_EQ(evaluation::WholePercent(s[i].dRecall), chartRecall[i]) << i;
  }
}

TEST(Evaluation, CategoriesWithoutDocumentsOrAssignments) {
  // A: 2 right, 1 sent to B. B: 1 right. C: no document, none assigned.
  // D: 2 documents, both sent to A. E: no document, but one of B assigned to it.
  const auto classes = Classes({"A", "B", "C", "D", "E"});
  const Evaluated e = Evaluate(classes, Results({{{0, 0}, 2}, {{0, 1}, 1}, {{1, 1}, 1}, {{3, 0}, 2}, {{1, 4}, 1}}));
  EXPECT_EQ(e.nDocs, 7);
  const std::vector<ClassScore>& s = e.stats.vecScores;
  // C is skipped: 0 and 0, left out of the macro average and of the total's d.
  ExpectCounts(e.stats.vecCounts[2], 0, 0, 0, 7, "C");
  EXPECT_EQ(s[2].dRecall, 0.0);
  EXPECT_EQ(s[2].dPrecision, 0.0);
  // D: documents, none assigned to it, nothing else assigned to it: recall 0, precision 1.
  EXPECT_EQ(s[3].dRecall, 0.0);
  EXPECT_EQ(s[3].dPrecision, 1.0);
  // E: no document but one assigned: recall 0, precision 0, and it counts.
  ExpectCounts(e.stats.vecCounts[4], 0, 1, 0, 6, "E");
  EXPECT_EQ(s[4].dRecall, 0.0);
  EXPECT_EQ(s[4].dPrecision, 0.0);
  // Four counted categories: A (2/3, 2/4), B (1/2, 1/2), D (0, 1), E (0, 0).
  EXPECT_DOUBLE_EQ(s[5].dRecall, (2.0 / 3 + 0.5 + 0 + 0) / 4);
  EXPECT_DOUBLE_EQ(s[5].dPrecision, (0.5 + 0.5 + 1 + 0) / 4);
  // Every result adds one to a + c and one to a + b: micro recall = precision = accuracy.
  EXPECT_DOUBLE_EQ(s[6].dRecall, 3.0 / 7);
  EXPECT_DOUBLE_EQ(s[6].dPrecision, 3.0 / 7);
  const ContingencyCounts& total = e.stats.vecCounts[5];
  ExpectCounts(total, 3, 4, 4, 7 * 4 - 3 - 4 - 4, "total");
}

TEST(Evaluation, ResultsOutsideTheCategoryListAreLeftOut) {
  // Unlabelled (-1), unanswered (assigned -1) and foreign indices count nowhere,
  // so N is the number of counted documents and d never goes below 0.
  const auto classes = Classes({"A", "B"});
  const Evaluated e = Evaluate(classes, Results({{{0, 0}, 2}, {{1, 0}, 1}, {{-1, 0}, 4}, {{0, -1}, 1}, {{2, 1}, 3}, {{1, 7}, 1}}));
  EXPECT_EQ(e.matrix, (ConfusionMatrix{{2, 0}, {1, 0}}));
  EXPECT_EQ(e.nDocs, 3);
  ExpectCounts(e.stats.vecCounts[0], 2, 1, 0, 0, "A");
  ExpectCounts(e.stats.vecCounts[1], 0, 0, 1, 2, "B");
}

TEST(Evaluation, NoResultGivesZerosAndNoNaN) {
  for (const auto& classes : {Classes({}), Classes({"A", "B"})}) {
    const Evaluated e = Evaluate(classes, {});
    EXPECT_EQ(e.nDocs, 0);
    ASSERT_EQ(e.stats.vecScores.size(), classes.size() + 2);
    for (const ClassScore& score : e.stats.vecScores) {
      EXPECT_EQ(score.dRecall, 0.0) << score.strName;
      EXPECT_EQ(score.dPrecision, 0.0) << score.strName;
      EXPECT_EQ(evaluation::F1Percent(score), 0.0);
    }
    ExpectCounts(e.stats.vecCounts.back(), 0, 0, 0, 0, "total");
  }
}

TEST(Evaluation, WholePercentAndF1) {
  const std::pair<double, int> cases[] = {{0.879, 87}, {0.9999, 99}, {0.29, 29}, {0.57, 57}, {1.0, 100},
                                          {0.0, 0},    {11.0 / 12, 91}, {0.005, 0}, {-0.5, 0}, {2.0, 0},
                                          {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& [fraction, percent] : cases) EXPECT_EQ(evaluation::WholePercent(fraction), percent) << fraction;
  EXPECT_NEAR(evaluation::F1Percent({"", 0.9, 0.8}), 144 / 1.7, 1e-12);
  EXPECT_EQ(evaluation::F1Percent({"", 0.0, 0.0}), 0.0);
}
