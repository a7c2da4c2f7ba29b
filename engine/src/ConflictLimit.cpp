#include "ConflictLimit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "BitRows.h"
#include "platform/Progress.h"

namespace {

// Whether two documents of different categories have equal rows: sorted by
// row, equal rows stand together, and a run of equal rows holding two
// categories has two of them side by side.
bool AnyEqualRowsAcrossCategories(const CDecisionTable& table) {
  std::vector<uint32_t> order(table.DocumentCount());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    auto ra = table.Row(a), rb = table.Row(b);
    return std::lexicographical_compare(ra.begin(), ra.end(), rb.begin(), rb.end());
  });
  for (size_t i = 1; i < order.size(); ++i) {
    auto ra = table.Row(order[i - 1]), rb = table.Row(order[i]);
    if (table.Decision(order[i - 1]) != table.Decision(order[i]) &&
        std::equal(ra.begin(), ra.end(), rb.begin(), rb.end()))
      return true;
  }
  return false;
}

}  // namespace

CConflictLimit::CConflictLimit(const CDecisionTable& table) : m_table(table) {
  // The shortest row of each category, in category order.
  std::vector<uint32_t> shortest;
  for (uint32_t d = 0; d < table.DocumentCount(); ++d) {
    const auto length = static_cast<uint32_t>(table.Row(d).size());
    if (d == 0 || table.Decision(d) != table.Decision(d - 1))
      shortest.push_back(length);
    else
      shortest.back() = std::min(shortest.back(), length);
  }
  m_bAnyPair = shortest.size() >= 2;
  if (!m_bAnyPair) return;
  if (AnyEqualRowsAcrossCategories(table)) return;  // min = 0
  // Two documents differ at most on every candidate either holds.
  std::partial_sort(shortest.begin(), shortest.begin() + 2, shortest.end());
  m_nLeast = 1;
  m_nMost = shortest[0] + shortest[1];
}

int64_t CConflictLimit::MaxConflictDifference(uint32_t nSize) {
  if (!m_bAnyPair) return -1;
  if (m_nLeast != m_nMost && MaxDifferenceFor(nSize, m_nLeast) != MaxDifferenceFor(nSize, m_nMost))
    FindLeastDifference();
  return MaxDifferenceFor(nSize, m_nMost);
}

int64_t CConflictLimit::MaxDifferenceFor(uint32_t nSize, uint32_t nMin) const {
  const double threshold = (nMin * 0.9) / static_cast<double>(m_table.CandidateCount());
  const double size = static_cast<double>(nSize);
  // Start near threshold * s and step to where the comparison turns.
  auto k = static_cast<int64_t>(std::clamp(std::floor(threshold * size), -1.0, size));
  while (k >= 0 && !(static_cast<double>(k) / size < threshold)) --k;
  while (k < static_cast<int64_t>(nSize) && static_cast<double>(k + 1) / size < threshold) ++k;
  return k;
}

// Every pair of documents of different categories, each pair's count
// stopping once it reaches the least count found so far.
void CConflictLimit::FindLeastDifference() {
  std::vector<uint32_t> all(m_table.CandidateCount());
  std::iota(all.begin(), all.end(), 0u);
  const CBitRows rows(m_table, all);
  uint32_t least = m_nMost;
  const uint32_t documents = m_table.DocumentCount();
  for (uint32_t u = 0; u < documents && least > m_nLeast; ++u) {
    progress::Tick();
    const size_t lengthU = m_table.Row(u).size();
    for (uint32_t v = m_table.FirstAbove(u); v < documents && least > m_nLeast; ++v) {
      const size_t lengthV = m_table.Row(v).size();
      if ((lengthU > lengthV ? lengthU - lengthV : lengthV - lengthU) >= least) continue;
      least = std::min(least, rows.Differences(rows.Row(u), rows.Row(v), least - 1, [](uint32_t, uint64_t) {}));
    }
  }
  m_nLeast = m_nMost = least;
}
