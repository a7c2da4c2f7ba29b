#include "PairCounter.h"

#include <algorithm>

#include "platform/Progress.h"

CPairCounter::CPairCounter(const CDecisionTable& table, const std::vector<uint32_t>& reduct, uint32_t nMaxLimit)
    : m_table(table),
      m_nMaxLimit(nMaxLimit),
      m_vecValue(table.DocumentCount(), 0),
      m_vecMark(table.DocumentCount(), 0) {
  // Every row cut down to the reduct's attributes.
  std::vector<bool> inReduct(table.CandidateCount(), false);
  for (uint32_t p : reduct) inReduct[p] = true;
  const uint32_t documents = table.DocumentCount();
  std::vector<size_t> start{0};
  std::vector<TableCell> cells;
  for (uint32_t d = 0; d < documents; ++d) {
    for (const TableCell& cell : table.Row(d))
      if (inReduct[cell.nIndex]) cells.push_back(cell);
    start.push_back(cells.size());
  }
  auto row = [&](uint32_t d) {
    return std::span<const TableCell>(cells.data() + start[d], cells.data() + start[d + 1]);
  };

  for (uint32_t u = 0; u < documents; ++u) {
    progress::Tick();
    for (uint32_t v = u + 1; v < documents; ++v) {
      if (table.Decision(v) == table.Decision(u)) continue;
      const uint32_t differences = CountRowDifferences(row(u), row(v), m_nMaxLimit + 1);
      if (differences <= m_nMaxLimit) m_vecPairs.push_back({u, v, differences});
    }
  }
}

void CPairCounter::BeginPass(uint32_t nLimit) {
  ++m_nStamp;
  m_nSettled = 0;
  for (const Pair& pair : m_vecPairs)
    if (pair.nDifferences < nLimit && m_vecMark[pair.nLow] != m_nStamp) {
      m_vecMark[pair.nLow] = m_nStamp;
      ++m_nSettled;
    }
  m_vecEdges.clear();
  for (const Pair& pair : m_vecPairs)
    if (pair.nDifferences == nLimit && m_vecMark[pair.nLow] != m_nStamp) m_vecEdges.push_back(pair);
}

void CPairCounter::LoadValues(uint32_t p, bool bSet) {
  for (const TableCell& cell : m_table.Column(p)) m_vecValue[cell.nIndex] = bSet ? cell.nValue : 0;
}

uint32_t CPairCounter::CountConsistent(uint32_t p) {
  LoadValues(p, true);
  // The edges leave out the settled documents, so a new stamp marks this count's own.
  const uint32_t stamp = ++m_nStamp;
  uint32_t conflicting = 0;
  for (const Pair& pair : m_vecEdges)
    if (m_vecValue[pair.nLow] == m_vecValue[pair.nHigh] && m_vecMark[pair.nLow] != stamp) {
      m_vecMark[pair.nLow] = stamp;
      ++conflicting;
    }
  LoadValues(p, false);
  return m_table.DocumentCount() - m_nSettled - conflicting;
}

void CPairCounter::Add(uint32_t p) {
  LoadValues(p, true);
  for (Pair& pair : m_vecPairs) pair.nDifferences += m_vecValue[pair.nLow] != m_vecValue[pair.nHigh];
  std::erase_if(m_vecPairs, [&](const Pair& pair) { return pair.nDifferences > m_nMaxLimit; });
  LoadValues(p, false);
}
