#pragma once
// The rows of the decision table over a list of its candidates as bits, so
// that two documents are compared 64 attributes at a time. A candidate
// whose documents all hold one value takes one bit, set where it is held; a
// candidate of several values takes a bit for being held and one bit per
// value, so that each of its differences shows as two bits. Only the words
// holding a set bit are kept, at most two for each cell of the table.

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "DecisionTable.h"

// 64 bits of a row, from bit 64 * nIndex on.
struct BitWord {
  uint32_t nIndex;
  uint64_t nBits;
};

class CBitRows {
 public:
  // The rows of `table` over `candidates` (positions), in that order.
  CBitRows(const CDecisionTable& table, std::span<const uint32_t> candidates);

  // Document d's words that hold a set bit, ascending.
  std::span<const BitWord> Row(uint32_t d) const {
    return {m_vecWords.data() + m_vecWordStart[d], m_vecWords.data() + m_vecWordStart[d + 1]};
  }
  // The first bit of the i-th listed candidate; FirstBit(list size) is the number of bits.
  uint32_t FirstBit(size_t i) const { return m_vecFirstBit[i]; }

  // The number of listed candidates on which rows `a` and `b` differ, or a
  // number above `nLimit` once more are found. Until then `onBits(word, x)`
  // is called with the bits x of each word where the rows differ.
  template <class OnBits>
  uint32_t Differences(std::span<const BitWord> a, std::span<const BitWord> b, uint32_t nLimit, OnBits onBits) const {
    uint32_t single = 0, twice = 0;
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
      uint32_t word;
      uint64_t x;
      if (j == b.size() || (i < a.size() && a[i].nIndex < b[j].nIndex)) {
        word = a[i].nIndex;
        x = a[i++].nBits;
      } else if (i == a.size() || b[j].nIndex < a[i].nIndex) {
        word = b[j].nIndex;
        x = b[j++].nBits;
      } else {
        word = a[i].nIndex;
        x = a[i++].nBits ^ b[j++].nBits;
      }
      single += static_cast<uint32_t>(std::popcount(x & m_vecSingleBits[word]));
      if (const uint64_t several = x & ~m_vecSingleBits[word]) twice += static_cast<uint32_t>(std::popcount(several));
      if (single + twice / 2 > nLimit) break;
      onBits(word, x);
    }
    return single + twice / 2;
  }

 private:
  std::vector<uint32_t> m_vecFirstBit;
  std::vector<uint64_t> m_vecSingleBits;  // per word: the bits of candidates of one value
  std::vector<size_t> m_vecWordStart;     // DocumentCount() + 1 offsets into m_vecWords
  std::vector<BitWord> m_vecWords;
};
