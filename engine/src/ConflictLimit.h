#pragma once
// The conflict threshold of the reduction, threshold = 0.9 * min / |C| with
// min the least number of candidates on which two documents of different
// categories differ, turned into the largest number of differences that
// still conflicts under a list of s attributes:
//     the largest k <= s with k / s < threshold  (both as doubles),
// since k / s grows with k. Finding min exactly compares every pair of
// documents; the reduction seldom needs it: min is 0 exactly when two such
// documents have equal rows, and otherwise 1 <= min <= the smallest sum of
// row lengths of two documents of different categories. While these bounds
// give one answer for s, the pairs are not compared.

#include <cstdint>

#include "DecisionTable.h"

class CConflictLimit {
 public:
  explicit CConflictLimit(const CDecisionTable& table);

  // The largest number of differences among `nSize` attributes that is a
  // conflict, or -1 when no two documents can conflict.
  int64_t MaxConflictDifference(uint32_t nSize);

 private:
  // k for `nSize` attributes under the threshold of `nMin`.
  int64_t MaxDifferenceFor(uint32_t nSize, uint32_t nMin) const;
  // Compares the pairs to find min exactly.
  void FindLeastDifference();

  const CDecisionTable& m_table;
  bool m_bAnyPair = false;  // documents of two different categories exist
  uint32_t m_nLeast = 0;    // min lies in [m_nLeast, m_nMost]
  uint32_t m_nMost = 0;
};
