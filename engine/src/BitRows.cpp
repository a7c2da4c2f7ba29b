/*
 * Builds the bit rows in three steps: each candidate's column becomes (document, bit) cells, a
 * counting sort groups those cells by document, and each document's ascending bits are packed into
 * 64-bit words whose offsets Row reads.
 */
#include "BitRows.h"

#include <algorithm>
#include <numeric>
#include <utility>

CBitRows::CBitRows(const CDecisionTable& table, std::span<const uint32_t> candidates) {
  // (document, bit) in ascending bit order, the candidates one after the other.
  std::vector<std::pair<uint32_t, uint32_t>> cells;
  std::vector<uint32_t> values;
  m_vecFirstBit.assign(1, 0);
  for (uint32_t p : candidates) {
    const auto column = table.Column(p);
    const uint32_t first = m_vecFirstBit.back();
    if (std::all_of(column.begin(), column.end(), [&](const TableCell& c) { return c.nValue == column[0].nValue; })) {
      m_vecSingleBits.resize(first / 64 + 1, 0);
      m_vecSingleBits[first / 64] |= uint64_t{1} << (first % 64);
      for (const TableCell& cell : column) cells.emplace_back(cell.nIndex, first);
      m_vecFirstBit.push_back(first + 1);
      continue;
    }
    values.clear();
    for (const TableCell& cell : column) values.push_back(cell.nValue);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    for (const TableCell& cell : column) {
      // For example, values {3, 7} with first 5 give bit 5 for being held, bit 6 for 3 and bit 7
      // for 7, and the next candidate starts at 8.
      const auto rank = std::lower_bound(values.begin(), values.end(), cell.nValue) - values.begin();
      cells.emplace_back(cell.nIndex, first);
      cells.emplace_back(cell.nIndex, first + 1 + static_cast<uint32_t>(rank));
    }
    m_vecFirstBit.push_back(first + 1 + static_cast<uint32_t>(values.size()));
  }
  // Covers every word, including those after the last single-valued bit, because Differences
  // indexes it by any word.
  m_vecSingleBits.resize((m_vecFirstBit.back() + 63) / 64, 0);

  // Placed document by document, each document's bits stay ascending.
  const uint32_t documents = table.DocumentCount();
  std::vector<size_t> end(documents + 1, 0);
  for (const auto& cell : cells) ++end[cell.first + 1];
  // After the sum, end[d] is where document d's bits begin; the placing below moves it to where
  // they end, which the packing loop reads.
  std::partial_sum(end.begin(), end.end(), end.begin());
  std::vector<uint32_t> bits(cells.size());
  for (const auto& [d, bit] : cells) bits[end[d]++] = bit;
  m_vecWordStart.assign(1, 0);
  for (uint32_t d = 0, i = 0; d < documents; ++d) {
    for (; i < end[d]; ++i) {
      const uint32_t word = bits[i] / 64;
      // Opens a new word when this document has none yet or the bit falls in a later word.
      if (m_vecWords.size() == m_vecWordStart.back() || m_vecWords.back().nIndex != word)
        m_vecWords.push_back({word, 0});
      m_vecWords.back().nBits |= uint64_t{1} << (bits[i] % 64);
    }
    m_vecWordStart.push_back(m_vecWords.size());
  }
}
