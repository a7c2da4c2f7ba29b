#pragma once
// Consistency counts once a conflict admits differences (k >= 1): the
// number of reduct attributes on which each pair of documents of different
// categories differs. Appending candidate a adds 1 where the pair's values
// of a differ, so under the reduct with a a pair conflicts when its count
// is below k, or equals k and the values of a agree. Counts only grow and k
// never exceeds the limit of the longest list, so pairs above that limit
// are dropped for good.

#include <cstdint>
#include <vector>

#include "DecisionTable.h"

class CPairCounter {
 public:
  // Counts the pairs over the candidates `reduct`, keeping those with at most
  // `nMaxLimit` differences.
  CPairCounter(const CDecisionTable& table, const std::vector<uint32_t>& reduct, uint32_t nMaxLimit);

  // Sets the pass's limit k (1 <= k <= nMaxLimit).
  void BeginPass(uint32_t nLimit);
  // Number of documents consistent under the reduct with candidate p appended.
  uint32_t CountConsistent(uint32_t p);
  // Counts the differences of candidate p, which joins the reduct.
  void Add(uint32_t p);

 private:
  struct Pair {
    uint32_t nLow;  // the document of the lower category, the one judged
    uint32_t nHigh;
    uint32_t nDifferences;
  };
  // m_vecValue[d] = value of candidate p in document d, for `bSet`; 0 again otherwise.
  void LoadValues(uint32_t p, bool bSet);

  const CDecisionTable& m_table;
  const uint32_t m_nMaxLimit;
  std::vector<Pair> m_vecPairs;
  std::vector<uint32_t> m_vecValue;  // per document

  // Of the pass: documents in conflict whatever the candidate, and the pairs
  // of the other documents that conflict unless the candidate tells them apart.
  uint32_t m_nSettled = 0;
  std::vector<Pair> m_vecEdges;
  std::vector<uint32_t> m_vecMark;  // per document: the count that found it in conflict
  uint32_t m_nStamp = 0;
};
