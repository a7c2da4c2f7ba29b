/*
 * Builds a compressed sparse layout of the documents. It first lays out rows of (candidate
 * position, value) cells in category order, then builds their transpose as columns of (document,
 * value) cells, and last links each candidate to the first candidate with an identical column. The
 * row walk also counts each column's cells, so the column pass only scatters cells that the rows
 * already hold.
 */
#include "DecisionTable.h"

#include <algorithm>
#include <numeric>

CDecisionTable::CDecisionTable(const std::vector<RoughSetObject>& objects,
                               const std::vector<AttributeCandidate>& candidates, uint32_t nAttributes) {
  std::vector<uint32_t> order(objects.size());
  std::iota(order.begin(), order.end(), 0u);
  // The stable sort keeps the documents of one category in input order and makes Decision ascend
  // with d, which FirstAbove's upper_bound needs.
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return objects[a].nDecision < objects[b].nDecision; });

  constexpr uint32_t kNone = UINT32_MAX;
  // Maps an attribute number to its candidate position, with kNone for attributes that are not
  // candidates; each candidate's nAttribute is used as an index unchecked, so it must be below
  // nAttributes, and a repeated attribute keeps its last position.
  std::vector<uint32_t> position(nAttributes, kNone);
  for (size_t p = 0; p < candidates.size(); ++p) position[candidates[p].nAttribute] = static_cast<uint32_t>(p);

  m_vecDecision.reserve(order.size());
  m_vecRowStart.reserve(order.size() + 1);
  m_vecRowStart.push_back(0);
  std::vector<size_t> columnSize(candidates.size() + 1, 0);
  for (uint32_t o : order) {
    const size_t first = m_vecRowCells.size();
    for (const auto& [a, value] : objects[o].mapAttributes) {
      // Drops attributes out of range, attributes that are not candidates, and zero values, so
      // only nonzero cells are stored.
      if (a >= nAttributes || position[a] == kNone || value == 0) continue;
      m_vecRowCells.push_back({position[a], value});
      ++columnSize[position[a] + 1];
    }
    std::sort(m_vecRowCells.begin() + static_cast<std::ptrdiff_t>(first), m_vecRowCells.end(),
              [](const TableCell& x, const TableCell& y) { return x.nIndex < y.nIndex; });
    m_vecDecision.push_back(objects[o].nDecision);
    m_vecRowStart.push_back(m_vecRowCells.size());
  }

  // Counts were stored one slot ahead, so the running sum turns them into column starts: counts 2,
  // 0, 3 give {0, 2, 0, 3}, which becomes {0, 2, 2, 5}.
  std::partial_sum(columnSize.begin(), columnSize.end(), columnSize.begin());
  m_vecColumnStart = columnSize;
  m_vecColumnCells.resize(m_vecRowCells.size());
  // columnSize now serves as each column's fill cursor; visiting documents in ascending d leaves
  // every column sorted by document.
  for (uint32_t d = 0; d < DocumentCount(); ++d)
    for (const TableCell& cell : Row(d)) m_vecColumnCells[columnSize[cell.nIndex]++] = {d, cell.nValue};
  FindEqualColumns();
}

// Sorted by length, hash and position, equal columns mostly stand together
// with the first of them in front; a column is joined to the one before it
// only when their cells are equal, so a rare collision of hashes merely
// leaves two equal columns apart.
void CDecisionTable::FindEqualColumns() {
  const uint32_t candidates = CandidateCount();
  std::vector<uint64_t> hash(candidates);
  for (uint32_t p = 0; p < candidates; ++p) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a over the cells
    for (const TableCell& cell : Column(p)) h = (h ^ ((uint64_t{cell.nIndex} << 32) | cell.nValue)) * 1099511628211ull;
    hash[p] = h;
  }
  std::vector<uint32_t> order(candidates);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const size_t la = Column(a).size(), lb = Column(b).size();
    return la != lb ? la < lb : hash[a] != hash[b] ? hash[a] < hash[b] : a < b;
  });
  m_vecFirstOfColumn.resize(candidates);
  for (size_t i = 0; i < order.size(); ++i) {
    const auto column = Column(order[i]);
    // The hash and size tests are cheap filters before the cell-by-cell comparison; a match copies
    // the previous column's representative, so a run of equal columns all point to its front.
    const bool same = i > 0 && hash[order[i]] == hash[order[i - 1]] && column.size() == Column(order[i - 1]).size() &&
                      std::equal(column.begin(), column.end(), Column(order[i - 1]).begin());
    m_vecFirstOfColumn[order[i]] = same ? m_vecFirstOfColumn[order[i - 1]] : order[i];
  }
}
