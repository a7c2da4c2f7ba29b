/*
 * Builds a confusion matrix from classified documents and derives from it the contingency counts
 * of each category, recall and precision, and their macro and micro averages, plus the F1 and
 * whole-percent figures shown from those scores. ComputeStatistics takes the matrix and its
 * document count N, calls CategoryCounts once per category, and sums a, b and c as it goes for the
 * micro averages and the total table.
 */
#include "evaluation/Evaluation.h"

#include <cmath>

namespace evaluation {

namespace {

// The counts are divided as unsigned 32-bit values converted to double.
double Ratio(int32_t numerator, int64_t denominator) {
  return static_cast<double>(static_cast<uint32_t>(numerator)) /
         static_cast<double>(static_cast<uint32_t>(denominator));
}

// Row i holds the documents of category i and column i those assigned to it. With
// {{3,1,0},{0,3,0},{0,0,3}} and N = 10, category 0 gets a 3, c 1, b 0 and d 6.
ContingencyCounts CategoryCounts(const ConfusionMatrix& matrix, size_t i, int32_t nTotalDocs) {
  ContingencyCounts counts;
  counts.nTruePositive = matrix[i][i];
  for (size_t j = 0; j < matrix.size(); ++j) {
    if (j == i) continue;
    counts.nFalseNegative += matrix[i][j];
    counts.nFalsePositive += matrix[j][i];
  }
  counts.nTrueNegative = nTotalDocs - counts.nTruePositive - counts.nFalsePositive - counts.nFalseNegative;
  return counts;
}

}  // namespace

ConfusionMatrix BuildConfusionMatrix(const std::vector<DocResult>& results, size_t nClasses) {
  ConfusionMatrix matrix(nClasses, std::vector<int32_t>(nClasses, 0));
  auto inRange = [nClasses](int32_t index) { return index >= 0 && static_cast<size_t>(index) < nClasses; };
  for (const DocResult& result : results)
    if (inRange(result.nTrueClass) && inRange(result.nAssignedClass))
      ++matrix[static_cast<size_t>(result.nTrueClass)][static_cast<size_t>(result.nAssignedClass)];
  return matrix;
}

int32_t CountedDocuments(const ConfusionMatrix& matrix) {
  int32_t total = 0;
  for (const auto& row : matrix)
    for (int32_t count : row) total += count;
  return total;
}

Statistics ComputeStatistics(const ConfusionMatrix& matrix, const std::vector<ClassInfo>& classes, int32_t nTotalDocs) {
  const size_t n = classes.size();
  Statistics stats;
  stats.vecScores.resize(n + 2);
  int64_t sumA = 0, sumB = 0, sumC = 0;
  double sumRecall = 0.0, sumPrecision = 0.0;
  int64_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    const ContingencyCounts counts = CategoryCounts(matrix, i, nTotalDocs);
    const int32_t a = counts.nTruePositive, b = counts.nFalsePositive, c = counts.nFalseNegative;
    stats.vecCounts.push_back(counts);
    ClassScore& score = stats.vecScores[i];
    score.strName = classes[i].strName;
    sumA += a;
    sumB += b;
    sumC += c;
    // A skipped category keeps its counts, its name and scores of 0 in place, so both vectors stay
    // indexed by category, but it adds nothing to k.
    if (a + b + c == 0) continue;
    score.dRecall = a + c == 0 ? 0.0 : Ratio(a, a + c);
    score.dPrecision = a + b == 0 ? 1.0 : Ratio(a, a + b);
    sumRecall += score.dRecall;
    sumPrecision += score.dPrecision;
    ++k;
  }
  ClassScore& macro = stats.vecScores[n];
  macro.strName = kMacroName;
  if (k > 0) {
    macro.dRecall = sumRecall / static_cast<double>(k);
    macro.dPrecision = sumPrecision / static_cast<double>(k);
  }
  ClassScore& micro = stats.vecScores[n + 1];
  micro.strName = kMicroName;
  // Categories with zero counts add nothing to the sums. With summed a 9 and summed c 1, micro
  // recall is 9 / 10 = 0.9.
  if (sumA + sumC > 0) micro.dRecall = Ratio(static_cast<int32_t>(sumA), sumA + sumC);
  if (sumA + sumB > 0) micro.dPrecision = Ratio(static_cast<int32_t>(sumA), sumA + sumB);
  // d counts N once per counted category: 10 × 3 − 9 − 1 − 1 = 19 for the three-category example.
  stats.vecCounts.push_back({static_cast<int32_t>(sumA), static_cast<int32_t>(sumB), static_cast<int32_t>(sumC),
                             static_cast<int32_t>(int64_t{nTotalDocs} * k - sumA - sumB - sumC)});
  return stats;
}

double F1Percent(const ClassScore& score) {
  const double sum = score.dPrecision + score.dRecall;
  return sum > 0.0 ? 200.0 * score.dRecall * score.dPrecision / sum : 0.0;
}

int WholePercent(double fraction) {
  const double percent = fraction * 100.0;
  // The test is negated so that NaN, which fails both comparisons, also gives 0.
  if (!(percent >= 0.0 && percent <= 100.0)) return 0;
  // A few units of the last place below a whole number are a rounding error
  // of the product, not a fraction of a percent.
  return static_cast<int>(std::trunc(percent + 1e-9));
}

}  // namespace evaluation
