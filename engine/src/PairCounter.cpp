#include "PairCounter.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "platform/Progress.h"

namespace {

// The parts holding a pair's differences are gathered as bits of one word.
constexpr uint32_t kMaxParts = 32;

}  // namespace

CPairCounter::CPairCounter(const CDecisionTable& table, std::vector<uint32_t> reduct)
    : m_table(table),
      m_vecReduct(std::move(reduct)),
      m_vecBound(table.DocumentCount(), 0),
      m_vecTold(table.CandidateCount(), 0),
      m_vecValue(table.CandidateCount(), 0),
      m_vecHeld(table.CandidateCount(), 0),
      m_vecSame(table.CandidateCount(), 0) {}

void CPairCounter::BeginPass(uint32_t nLimit) {
  const CBitRows rows(m_table, m_vecReduct);
  ChooseParts(rows, nLimit);
  m_nSettled = m_nPaired = 0;
  std::fill(m_vecTold.begin(), m_vecTold.end(), 0);
  for (uint32_t u = 0; u < m_table.DocumentCount(); ++u) {
    progress::Tick();
    JudgeDocument(rows, u, nLimit);
  }
  m_vecParts.clear();
}

uint32_t CPairCounter::CountConsistent(uint32_t p) const {
  return m_table.DocumentCount() - m_nSettled - m_nPaired + m_vecTold[p];
}

void CPairCounter::ChooseParts(const CBitRows& rows, uint32_t nLimit) {
  const size_t size = m_vecReduct.size();
  m_vecPartOfBit.assign(rows.FirstBit(size), 0);
  m_vecParts.clear();
  Part all = OneBlock();
  const uint32_t parts = nLimit + 1;
  if (parts <= size && parts <= kMaxParts) {
    // Part i holds the reduct members from i * |R| / parts on, in the order they joined.
    for (size_t r = 0; r < size; ++r)
      std::fill(m_vecPartOfBit.begin() + rows.FirstBit(r), m_vecPartOfBit.begin() + rows.FirstBit(r + 1),
                1u << (r * parts / size));
    uint64_t comparisons = 0;
    for (uint32_t i = 0; i < parts; ++i) {
      m_vecParts.push_back(GroupByPart(rows, i));
      comparisons += PairsWithin(m_vecParts.back());
    }
    if (comparisons < PairsWithin(all)) return;
    std::fill(m_vecPartOfBit.begin(), m_vecPartOfBit.end(), 0);
    m_vecParts.clear();
  }
  m_vecParts.push_back(std::move(all));
}

// Documents of one hash of their bits in the part stand together in
// ascending order; a rare collision of hashes merely joins two blocks.
CPairCounter::Part CPairCounter::GroupByPart(const CBitRows& rows, uint32_t nPart) const {
  const uint32_t documents = m_table.DocumentCount();
  const uint32_t partBit = 1u << nPart;
  std::vector<uint64_t> hash(documents);
  for (uint32_t d = 0; d < documents; ++d) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a over the part's bits
    for (const BitWord& word : rows.Row(d))
      for (uint64_t x = word.nBits; x != 0; x &= x - 1) {
        const size_t bit = 64 * size_t{word.nIndex} + static_cast<size_t>(std::countr_zero(x));
        if (m_vecPartOfBit[bit] == partBit) h = (h ^ bit) * 1099511628211ull;
      }
    hash[d] = h;
  }
  Part part;
  part.vecOrder.resize(documents);
  std::iota(part.vecOrder.begin(), part.vecOrder.end(), 0u);
  std::sort(part.vecOrder.begin(), part.vecOrder.end(),
            [&](uint32_t a, uint32_t b) { return hash[a] != hash[b] ? hash[a] < hash[b] : a < b; });
  part.vecBlockBegin.resize(documents);
  part.vecBlockEnd.resize(documents);
  for (uint32_t begin = 0, end = 0; begin < documents; begin = end) {
    while (end < documents && hash[part.vecOrder[end]] == hash[part.vecOrder[begin]]) ++end;
    for (uint32_t i = begin; i < end; ++i) {
      part.vecBlockBegin[part.vecOrder[i]] = begin;
      part.vecBlockEnd[part.vecOrder[i]] = end;
    }
  }
  return part;
}

CPairCounter::Part CPairCounter::OneBlock() const {
  const uint32_t documents = m_table.DocumentCount();
  Part part;
  part.vecOrder.resize(documents);
  std::iota(part.vecOrder.begin(), part.vecOrder.end(), 0u);
  part.vecBlockBegin.assign(documents, 0);
  part.vecBlockEnd.assign(documents, documents);
  return part;
}

// A block of b documents, c_k of them in category k, holds
// (b^2 - sum_k c_k^2) / 2 such pairs; its members ascend by category.
uint64_t CPairCounter::PairsWithin(const Part& part) const {
  uint64_t twice = 0;
  const auto& order = part.vecOrder;
  for (size_t begin = 0, end = 0; begin < order.size(); begin = end) {
    end = part.vecBlockEnd[order[begin]];
    uint64_t squares = 0;
    for (size_t i = begin, run = begin; i < end; i = run) {
      while (run < end && m_table.Decision(order[run]) == m_table.Decision(order[i])) ++run;
      squares += uint64_t{run - i} * (run - i);
    }
    twice += uint64_t{end - begin} * (end - begin) - squares;
  }
  return twice / 2;
}

void CPairCounter::JudgeDocument(const CBitRows& rows, uint32_t u, uint32_t nLimit) {
  if (m_vecBound[u] > nLimit) return;
  m_vecPartners.clear();
  const auto rowU = rows.Row(u);
  const uint32_t higher = m_table.FirstAbove(u);
  for (uint32_t i = 0; i < m_vecParts.size(); ++i) {
    const Part& part = m_vecParts[i];
    const auto last = part.vecOrder.begin() + part.vecBlockEnd[u];
    for (auto it = std::lower_bound(part.vecOrder.begin() + part.vecBlockBegin[u], last, higher); it != last; ++it) {
      uint32_t parts = 0;  // the bits of the parts the pair differs on
      const uint32_t differences = rows.Differences(rowU, rows.Row(*it), nLimit, [&](uint32_t word, uint64_t x) {
        for (; x != 0; x &= x - 1)
          parts |= m_vecPartOfBit[64 * size_t{word} + static_cast<size_t>(std::countr_zero(x))];
      });
      // Compared in this part only when it is the first the pair agrees on.
      if (differences > nLimit || static_cast<uint32_t>(std::countr_one(parts)) != i) continue;
      if (differences < nLimit) {
        ++m_nSettled;
        return;
      }
      m_vecPartners.push_back(*it);
    }
  }
  if (m_vecPartners.empty()) {
    m_vecBound[u] = nLimit + 1;
    return;
  }
  ++m_nPaired;
  CountTellingCandidates(u);
}

// A partner agrees with u on candidate p when it holds u's value of p, or
// when neither holds p: u's candidates are told apart from all partners when
// none holds u's value, its other candidates when every partner holds them.
void CPairCounter::CountTellingCandidates(uint32_t u) {
  const auto rowU = m_table.Row(u);
  for (const TableCell& cell : rowU) m_vecValue[cell.nIndex] = cell.nValue;
  m_vecTouched.clear();
  for (uint32_t v : m_vecPartners)
    for (const TableCell& cell : m_table.Row(v)) {
      if (m_vecHeld[cell.nIndex]++ == 0) m_vecTouched.push_back(cell.nIndex);
      m_vecSame[cell.nIndex] += cell.nValue == m_vecValue[cell.nIndex];
    }
  const auto partners = static_cast<uint32_t>(m_vecPartners.size());
  for (const TableCell& cell : rowU) m_vecTold[cell.nIndex] += m_vecSame[cell.nIndex] == 0;
  for (uint32_t p : m_vecTouched) {
    m_vecTold[p] += m_vecValue[p] == 0 && m_vecHeld[p] == partners;
    m_vecHeld[p] = m_vecSame[p] = 0;
  }
  for (const TableCell& cell : rowU) m_vecValue[cell.nIndex] = 0;
}
