#pragma once
// The decision table as the greedy reduct reads it: the documents in
// ascending category order, each with its candidate attributes (its row),
// and for every candidate the documents that hold it (its column).
// Attributes are numbered by their position p in the candidate list.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/RoughSet.h"

// One nonzero value of the table: in a row, `nIndex` is the candidate
// position; in a column, the document.
struct TableCell {
  uint32_t nIndex;
  uint32_t nValue;
  auto operator<=>(const TableCell&) const = default;
};

class CDecisionTable {
 public:
  // Builds the table of `objects` (stably sorted by category) over
  // `candidates`; attributes that are not candidates are left out.
  CDecisionTable(const std::vector<RoughSetObject>& objects, const std::vector<AttributeCandidate>& candidates,
                 uint32_t nAttributes);

  uint32_t DocumentCount() const { return static_cast<uint32_t>(m_vecDecision.size()); }
  uint32_t CandidateCount() const { return static_cast<uint32_t>(m_vecColumnStart.size() - 1); }
  // The category of document d; categories ascend with d.
  uint32_t Decision(uint32_t d) const { return m_vecDecision[d]; }
  // The first document of a higher category than document d's, or DocumentCount().
  uint32_t FirstAbove(uint32_t d) const {
    return static_cast<uint32_t>(std::upper_bound(m_vecDecision.begin(), m_vecDecision.end(), m_vecDecision[d]) -
                                 m_vecDecision.begin());
  }
  // Document d's candidates in ascending position.
  std::span<const TableCell> Row(uint32_t d) const {
    return {m_vecRowCells.data() + m_vecRowStart[d], m_vecRowCells.data() + m_vecRowStart[d + 1]};
  }
  // The documents holding candidate p, ascending.
  std::span<const TableCell> Column(uint32_t p) const {
    return {m_vecColumnCells.data() + m_vecColumnStart[p], m_vecColumnCells.data() + m_vecColumnStart[p + 1]};
  }
  // The first candidate whose column equals that of candidate p: candidates
  // of one column make the same lists tell the same documents apart.
  uint32_t FirstOfColumn(uint32_t p) const { return m_vecFirstOfColumn[p]; }

 private:
  void FindEqualColumns();

  std::vector<uint32_t> m_vecDecision;
  std::vector<size_t> m_vecRowStart;  // DocumentCount() + 1 offsets into m_vecRowCells
  std::vector<TableCell> m_vecRowCells;
  std::vector<size_t> m_vecColumnStart;  // CandidateCount() + 1 offsets into m_vecColumnCells
  std::vector<TableCell> m_vecColumnCells;
  std::vector<uint32_t> m_vecFirstOfColumn;
};
