#pragma once
// The evaluation of a classified test corpus: the confusion matrix, one
// table of contingency counts per category and one for all, recall and
// precision per category and their macro and micro averages. Plain C++,
// shared by the evaluation dialog, its workbook and the benchmark.
//
// For category i with a = [i][i], c = the rest of row i, b = the rest of
// column i and d = N - a - b - c:
//   recall R = a / (a + c)  (0 when a + c = 0),
//   precision P = a / (a + b)  (1 when a + b = 0, nothing was assigned to it).
// A category with a + b + c = 0 (no document of it, none assigned to it) is
// not counted. Over the k counted categories:
//   macro R = mean of R,  macro P = mean of P,
//   micro R = sum a / (sum a + sum c),  micro P = sum a / (sum a + sum b),
// and the total table is {sum a, sum b, sum c, N k - sum a - sum b - sum c}.
// With no counted category (k = 0) or no document every average is 0.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Records.h"

// The contingency counts of one category, or their sum over the counted ones.
struct ContingencyCounts {
  int32_t nTruePositive = 0;   // a: documents of the category assigned to it
  int32_t nFalsePositive = 0;  // b: documents of other categories assigned to it
  int32_t nFalseNegative = 0;  // c: documents of the category assigned elsewhere
  int32_t nTrueNegative = 0;   // d: documents neither of it nor assigned to it
};

// Recall and precision of a category or an average, as fractions from 0 to 1.
struct ClassScore {
  std::string strName;  // GBK
  double dRecall = 0.0;
  double dPrecision = 0.0;
};

namespace evaluation {

// Counts [true category][assigned category].
using ConfusionMatrix = std::vector<std::vector<int32_t>>;

// The names of the two averages (GBK): "宏平均" and "微平均".
inline constexpr const char* kMacroName = "\xBA\xEA\xC6\xBD\xBE\xF9";
inline constexpr const char* kMicroName = "\xCE\xA2\xC6\xBD\xBE\xF9";

// Returns the nClasses x nClasses matrix of `results`. A result whose true
// or assigned category lies outside 0 .. nClasses - 1 (an unlabelled
// document, one the classifier gave no answer for) is left out.
ConfusionMatrix BuildConfusionMatrix(const std::vector<DocResult>& results, size_t nClasses);

// Returns N, the number of documents the matrix counts.
int32_t CountedDocuments(const ConfusionMatrix& matrix);

struct Statistics {
  // n + 1 entries: category 0 .. n - 1, then the total of the counted categories.
  std::vector<ContingencyCounts> vecCounts;
  // n + 2 entries: category 0 .. n - 1 named after it, then the macro and
  // the micro average named kMacroName and kMicroName.
  std::vector<ClassScore> vecScores;
};

// Returns the counts and scores of the n = classes.size() categories of the
// n x n `matrix` over N = `nTotalDocs` documents, as the lines above say.
Statistics ComputeStatistics(const ConfusionMatrix& matrix, const std::vector<ClassInfo>& classes, int32_t nTotalDocs);

// Returns F1 in percent, 200 R P / (P + R) of `score` in that order of
// operations (other orders round differently, and a value near a half
// hundredth then shows otherwise), or 0 when P + R = 0.
double F1Percent(const ClassScore& score);

// Returns the whole percent of `fraction` cut toward zero (0.879 gives 87,
// 0.9999 gives 99), where a product a rounding error puts just below a whole
// number counts as that number (0.29 gives 29). A fraction outside 0 .. 1
// gives 0.
int WholePercent(double fraction);

}  // namespace evaluation
