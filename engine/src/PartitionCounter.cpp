/*
 * Keeps the documents partitioned into blocks of equal values on the reduct and counts, for a
 * candidate, the documents that would be consistent with it appended. GroupByBlock buckets a
 * candidate's working column by block. CountConsistent adjusts the running total by each touched
 * block's change. Add performs the same split for real: one new block per value, with the
 * remainder left in the old block. Counting requires categories to be nondecreasing in document
 * order.
 */
#include "PartitionCounter.h"

#include <algorithm>
#include <numeric>

CPartitionCounter::CPartitionCounter(const CDecisionTable& table)
    : m_table(table), m_vecBlockOf(table.DocumentCount(), 0), m_vecActive(table.DocumentCount(), false) {
  std::vector<uint32_t> all(table.DocumentCount());
  std::iota(all.begin(), all.end(), 0u);
  // The single block sets m_vecActive for every document only when the table has two categories or
  // more; otherwise the columns start empty.
  NewBlock(std::move(all));
  // Under the empty reduct only documents of the highest category are consistent.
  m_nConsistent = m_vecBlocks[0].nConsistent;

  const uint32_t candidates = table.CandidateCount();
  m_vecBegin.resize(candidates);
  m_vecEnd.resize(candidates);
  for (uint32_t p = 0; p < candidates; ++p) {
    m_vecBegin[p] = m_vecCells.size();
    for (const TableCell& cell : table.Column(p))
      if (m_vecActive[cell.nIndex]) m_vecCells.push_back(cell);
    m_vecEnd[p] = m_vecCells.size();
  }
  m_nWorkingCells = m_vecCells.size();
}

uint32_t CPartitionCounter::CountInCategory(std::span<const TableCell> cells, uint32_t nCategory) const {
  auto below = [&](const TableCell& c) { return m_table.Decision(c.nIndex) < nCategory; };
  auto within = [&](const TableCell& c) { return m_table.Decision(c.nIndex) <= nCategory; };
  // Both searches need the cells' categories nondecreasing. Example: categories 0,0,1,1,1,2 with
  // nCategory 1 give points 5 and 2, so 3.
  return static_cast<uint32_t>(std::partition_point(cells.begin(), cells.end(), within) -
                               std::partition_point(cells.begin(), cells.end(), below));
}

uint32_t CPartitionCounter::TopCategoryCount(std::span<const TableCell> cells) const {
  // The last cell holds the part's highest category, so this counts the part's consistent
  // documents.
  return cells.empty() ? 0 : CountInCategory(cells, m_table.Decision(cells.back().nIndex));
}

uint32_t CPartitionCounter::NewBlock(std::vector<uint32_t> members) {
  const auto b = static_cast<uint32_t>(m_vecBlocks.size());
  m_vecBlocks.emplace_back();
  SetMembers(b, std::move(members));
  return b;
}

uint32_t CPartitionCounter::MembersInCategory(const Block& b, uint32_t nCategory) {
  auto run = std::lower_bound(b.vecRuns.begin(), b.vecRuns.end(), nCategory,
                              [](const CategoryRun& r, uint32_t category) { return r.nCategory < category; });
  // A category absent from the block yields 0.
  return run != b.vecRuns.end() && run->nCategory == nCategory ? run->nCount : 0;
}

void CPartitionCounter::SetMembers(uint32_t b, std::vector<uint32_t> members) {
  Block& block = m_vecBlocks[b];
  block.vecMembers = std::move(members);
  block.vecRuns.clear();
  for (uint32_t d : block.vecMembers) {
    const uint32_t category = m_table.Decision(d);
    if (block.vecRuns.empty() || block.vecRuns.back().nCategory != category)
      block.vecRuns.push_back({category, 1});
    else
      ++block.vecRuns.back().nCount;
  }
  // Members ascend by category, so the last run is the highest category.
  block.nConsistent = block.vecRuns.empty() ? 0 : block.vecRuns.back().nCount;
  const bool mixed = block.vecRuns.size() > 1;
  for (uint32_t d : block.vecMembers) {
    m_vecBlockOf[d] = b;
    // Only a document turning inactive adds its cells, so splitting an already single-category
    // block counts nothing twice.
    if (m_vecActive[d] && !mixed) m_nDeadCells += m_table.Row(d).size();
    m_vecActive[d] = mixed;
  }
}

template <class Part>
void CPartitionCounter::ForEachValue(std::span<const TableCell> cells, Part part) {
  // An empty span passes unchanged; a single value skips the copy.
  if (std::all_of(cells.begin(), cells.end(), [&](const TableCell& c) { return c.nValue == cells.front().nValue; })) {
    part(cells);
    return;
  }
  m_vecByValue.assign(cells.begin(), cells.end());
  // Stable, so each value's run stays ascending by document, which TopCategoryCount needs.
  std::stable_sort(m_vecByValue.begin(), m_vecByValue.end(),
                   [](const TableCell& x, const TableCell& y) { return x.nValue < y.nValue; });
  const std::span<const TableCell> sorted(m_vecByValue);
  for (size_t i = 0; i < sorted.size();) {
    size_t end = i;
    while (end < sorted.size() && sorted[end].nValue == sorted[i].nValue) ++end;
    part(sorted.subspan(i, end - i));
    i = end;
  }
}

uint32_t CPartitionCounter::ConsistentAfterSplit(const Block& b, std::span<const TableCell> cells) {
  const std::vector<uint32_t>& members = b.vecMembers;
  uint32_t consistent = 0;
  // When every member holds the candidate, no remainder part exists.
  if (cells.size() < members.size()) {
    // The last member without the candidate: the cells are the members
    // holding it, so from the end they match until it is reached.
    size_t j = members.size(), t = cells.size();
    while (t > 0 && members[j - 1] == cells[t - 1].nIndex) --j, --t;
    // Example: members 3,5,7,9 with cells 7,9 stop at 5; the remainder's top count is the block's
    // members in 5's category minus such cells.
    const uint32_t top = m_table.Decision(members[j - 1]);
    consistent += MembersInCategory(b, top) - CountInCategory(cells, top);
  }
  ForEachValue(cells, [&](std::span<const TableCell> part) { consistent += TopCategoryCount(part); });
  return consistent;
}

void CPartitionCounter::GroupByBlock(uint32_t p) {
  const std::span<const TableCell> column(m_vecCells.data() + m_vecBegin[p], m_vecCells.data() + m_vecEnd[p]);
  if (m_vecStamp.size() < m_vecBlocks.size()) {
    m_vecStamp.resize(m_vecBlocks.size(), 0);
    m_vecGroupBegin.resize(m_vecBlocks.size());
    m_vecGroupEnd.resize(m_vecBlocks.size());
  }
  // The stamp marks blocks seen in this call without clearing per-block arrays. m_vecGroupEnd
  // first counts cells, then serves as each group's write cursor.
  ++m_nStamp;
  m_vecTouched.clear();
  for (const TableCell& cell : column) {
    const uint32_t b = m_vecBlockOf[cell.nIndex];
    if (m_vecStamp[b] != m_nStamp) {
      m_vecStamp[b] = m_nStamp;
      m_vecGroupEnd[b] = 0;
      m_vecTouched.push_back(b);
    }
    ++m_vecGroupEnd[b];
  }
  // A column within one block is its own group.
  if (m_vecTouched.size() == 1) {
    // m_vecGroupEnd already holds the count, so the group is the column's [0, count).
    m_pGrouped = column.data();
    m_vecGroupBegin[m_vecTouched[0]] = 0;
    return;
  }
  size_t offset = 0;
  for (uint32_t b : m_vecTouched) {
    m_vecGroupBegin[b] = offset;
    offset += m_vecGroupEnd[b];
    m_vecGroupEnd[b] = m_vecGroupBegin[b];
  }
  m_vecGrouped.resize(column.size());
  // This is a counting sort by block that keeps column order, so each group ascends by document.
  for (const TableCell& cell : column) m_vecGrouped[m_vecGroupEnd[m_vecBlockOf[cell.nIndex]]++] = cell;
  m_pGrouped = m_vecGrouped.data();
}

std::span<const TableCell> CPartitionCounter::GroupOf(uint32_t b) const {
  return {m_pGrouped + m_vecGroupBegin[b], m_pGrouped + m_vecGroupEnd[b]};
}

uint32_t CPartitionCounter::CountConsistent(uint32_t p) {
  GroupByBlock(p);
  int64_t consistent = m_nConsistent;
  // Cells of inactive documents touch single-category blocks, whose change is zero.
  for (uint32_t b : m_vecTouched)
    consistent += int64_t{ConsistentAfterSplit(m_vecBlocks[b], GroupOf(b))} - m_vecBlocks[b].nConsistent;
  return static_cast<uint32_t>(consistent);
}

void CPartitionCounter::Add(uint32_t p) {
  GroupByBlock(p);
  for (uint32_t b : m_vecTouched) {
    const std::span<const TableCell> cells = GroupOf(b);
    // The old count leaves the total before the parts and the remainder add theirs.
    m_nConsistent -= m_vecBlocks[b].nConsistent;
    ForEachValue(cells, [&](std::span<const TableCell> part) {
      std::vector<uint32_t> members;
      for (const TableCell& cell : part) members.push_back(cell.nIndex);
      m_nConsistent += m_vecBlocks[NewBlock(std::move(members))].nConsistent;
    });
    // The block keeps its members without the candidate.
    std::vector<uint32_t> rest;
    size_t t = 0;
    // Cells are an ascending subset of the members, so one walk separates those without the
    // candidate; with none left, block b is empty and counts 0.
    for (uint32_t d : m_vecBlocks[b].vecMembers) {
      if (t < cells.size() && cells[t].nIndex == d)
        ++t;
      else
        rest.push_back(d);
    }
    SetMembers(b, std::move(rest));
    m_nConsistent += m_vecBlocks[b].nConsistent;
  }
  // An emptied column is never grouped again, and Compact skips it.
  m_vecEnd[p] = m_vecBegin[p];
  // Cells of documents in single-category blocks gain nothing but time:
  // they are dropped once they make a sixteenth of the working cells.
  if (16 * m_nDeadCells >= m_nWorkingCells) Compact();
}

void CPartitionCounter::Compact() {
  m_nWorkingCells = 0;
  for (size_t p = 0; p < m_vecBegin.size(); ++p) {
    auto first = m_vecCells.begin() + static_cast<std::ptrdiff_t>(m_vecBegin[p]);
    auto last = m_vecCells.begin() + static_cast<std::ptrdiff_t>(m_vecEnd[p]);
    // Ranges shrink in place: slots freed after each end stay unused.
    m_vecEnd[p] = static_cast<size_t>(
        std::remove_if(first, last, [&](const TableCell& c) { return !m_vecActive[c.nIndex]; }) - m_vecCells.begin());
    // With 1600 surviving cells, the next compaction comes at 100 dead ones.
    m_nWorkingCells += m_vecEnd[p] - m_vecBegin[p];
  }
  m_nDeadCells = 0;
}
