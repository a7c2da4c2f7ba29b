#pragma once
// Tag statistics of a first-order tagger: how often each tag occurs and how
// often one tag follows another, read from a binary ".ctx" file.
//
// The file is little-endian int32 values without header or padding: the
// symbol count n, the n tag symbols in ascending order, then records until
// the end of the file, each key, total, n tag frequencies and n rows of n
// transition counts (row = previous tag, column = following tag). Only the
// first record answers look-ups; the others are held as read.
//
// Smoothed transition probability, with F, c and total from the first record:
//   P(cur | prev) = 0.1 * F(prev) / total + 0.9 * c(prev, cur) / F(prev),
// and 0.000001 when a tag is no symbol, F(prev) = 0 or c(prev, cur) = 0.

#include <cmath>
#include <cstdint>
#include <vector>

// One record of a ".ctx" file.
struct ContextRecord {
  int32_t nKey = 0;                    // stored as read; no look-up uses it
  std::vector<int32_t> ppTransitions;  // n x n, entry [p][c] at p * n + c
  std::vector<int32_t> pTagFreq;       // n, the frequency of each symbol index
  int32_t nTotal = 0;                  // the total frequency
  ContextRecord* pNext = nullptr;      // the next record (owned by CContextStat)
};

class CContextStat {
 public:
  // The probability of anything the statistics cannot answer.
  static constexpr double kUnseenProbability = 0.000001;

  CContextStat() = default;
  virtual ~CContextStat();
  CContextStat(const CContextStat&) = delete;
  CContextStat& operator=(const CContextStat&) = delete;

  // Replaces the whole content by that of the ".ctx" file `pszPath` (a native
  // path). Returns false, leaving the object as it was, when the file cannot
  // be opened or is malformed: a negative symbol count, fewer symbols than
  // counted, a record that ends early, a negative count, or a positive tag
  // frequency in a record whose total is not positive. Fewer than four bytes
  // after the last record are ignored.
  bool Load(const char* pszPath);

  // Returns the smoothed probability that tag `nCur` follows tag `nPrev`.
  double GetTransitionProbability(int32_t nCur, int32_t nPrev) const;

  // Returns the frequency of `nTag` in the first record, or 0 when no record
  // is held or the tag is no symbol.
  int32_t GetTagFrequency(int32_t nTag) const;

  // The index of `nTag` among the symbols, or the symbol count when it is
  // none: the index that TransitionCost takes for it.
  int TransitionIndex(int32_t nTag) const;

  // ln(GetTagFrequency(nTag) + k), from a table for the small k that the
  // taggers add (0 .. kLogSteps - 1).
  double LogTagFrequency(int32_t nTag, int k) const;
  static constexpr int kLogSteps = 22;

  // -ln GetTransitionProbability(cur, prev) of the tags whose
  // TransitionIndex are `nPrev` and `nCur`, computed once at loading.
  double TransitionCost(int nPrev, int nCur) const {
    return m_transitionCosts[static_cast<size_t>(nPrev) * (m_pTagSymbols.size() + 1) + static_cast<size_t>(nCur)];
  }

  // Frees every record and the symbols; the tag count keeps its value.
  void Release();

  int32_t m_nTagCount = 0;              // n, the number of tag symbols
  std::vector<int32_t> m_pTagSymbols;   // the symbols, ascending; empty when released
  ContextRecord* m_pRecords = nullptr;  // the first record, null when none is held

 private:
  // Returns the symbol index of `nTag`, or -1.
  int SymbolIndex(int32_t nTag) const;

  // Fills the tables below from the symbols and the first record.
  void ComputeTables();

  // (symbols + 1) x (symbols + 1) costs, the last row and column for tags
  // that are no symbol.
  std::vector<double> m_transitionCosts = {-std::log(kUnseenProbability)};
  // Per symbol index (and one more for tags that are no symbol) the
  // kLogSteps values ln(frequency + k).
  std::vector<double> m_logFrequencies = std::vector<double>(kLogSteps);
  // Symbol index + 1 of every tag from m_nLookupBase on (0: no symbol), when
  // the symbols span few enough values; otherwise empty.
  std::vector<uint16_t> m_symbolLookup;
  int32_t m_nLookupBase = 0;

  static void FreeRecords(ContextRecord* pRecord);
};
