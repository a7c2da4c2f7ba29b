#pragma once
// The number of documents consistent under the reduct with one candidate
// appended, for every pass of the greedy reduct. Under a list of s
// attributes, documents conflict when they differ on at most k of them
// (CConflictLimit): with k < 0 nothing conflicts, with k = 0 a conflict is
// equality, answered by partitions (CPartitionCounter), and from the first
// pass with k >= 1 on by the close pairs, found again every pass
// (CPairCounter). k only grows with s.

#include <cstdint>
#include <optional>
#include <vector>

#include "ConflictLimit.h"
#include "DecisionTable.h"
#include "PairCounter.h"
#include "PartitionCounter.h"

class CConsistencyCounter {
 public:
  explicit CConsistencyCounter(const CDecisionTable& table);

  // Prepares the counts of a pass whose lists hold `nSize` attributes: the
  // reduct so far and one candidate.
  void BeginPass(uint32_t nSize);
  // Number of documents consistent under the reduct with candidate p appended.
  uint32_t CountConsistent(uint32_t p);
  // Appends candidate p to the reduct.
  void Add(uint32_t p);

 private:
  const CDecisionTable& m_table;
  CConflictLimit m_limit;
  int64_t m_nLimit = -1;  // k of the pass
  std::vector<uint32_t> m_vecReduct;
  std::optional<CPartitionCounter> m_partition;
  std::optional<CPairCounter> m_pairs;
};
