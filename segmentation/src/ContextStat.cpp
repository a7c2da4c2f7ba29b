/*
 * Loads tag statistics from a binary file and answers per-tag frequency and smoothed
 * transition-probability queries from the first record only. The file holds a count, that many tag
 * symbols, then keyed records, each with a total, per-tag frequencies and an n-by-n transition
 * count matrix. Load parses everything into a fresh linked list and swaps it in only on full
 * success, so a failed load leaves the previous state intact. ComputeTables must run after any
 * change to the symbols or records, because TransitionIndex, SymbolIndex and LogTagFrequency read
 * the tables it builds from them.
 */
#include "segmentation/ContextStat.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "BinaryImage.h"
#include "segmentation/CharClass.h"

namespace {

// Symbols spanning more values than this are searched instead of looked up.
constexpr int64_t kMaxLookupSpan = 65535;

bool AnyNegative(const std::vector<int32_t>& values) {
  return std::any_of(values.begin(), values.end(), [](int32_t v) { return v < 0; });
}

// Reads one record after its key; false when the image ends inside it or its
// counts cannot be frequencies.
bool ReadRecord(CBinaryImage& image, size_t n, ContextRecord& record) {
  if (!image.ReadInt32(record.nTotal) || !image.ReadInt32s(n, record.pTagFreq)) return false;
  if (image.Remaining() / 4 / n < n) return false;  // n >= 1 here; checked before allocating n * n
  if (!image.ReadInt32s(n * n, record.ppTransitions)) return false;
  if (record.nTotal < 0 || AnyNegative(record.pTagFreq) || AnyNegative(record.ppTransitions)) return false;
  const bool anyFrequency = std::any_of(record.pTagFreq.begin(), record.pTagFreq.end(), [](int32_t v) { return v > 0; });
  // A record with some nonzero frequency but a zero total is rejected, since
  // GetTransitionProbability divides a tag frequency by nTotal.
  return !(anyFrequency && record.nTotal == 0);
}

}  // namespace

CContextStat::~CContextStat() { FreeRecords(m_pRecords); }

void CContextStat::FreeRecords(ContextRecord* pRecord) {
  while (pRecord != nullptr) {
    ContextRecord* pNext = pRecord->pNext;
    delete pRecord;
    pRecord = pNext;
  }
}

bool CContextStat::Load(const char* pszPath) {
  // A null path fails the same way as a file that cannot be opened.
  FILE* pFile = pszPath ? std::fopen(pszPath, "rb") : nullptr;
  if (pFile == nullptr) return false;
  std::vector<char> bytes;
  const bool bRead = ReadFileRest(pFile, bytes);
  std::fclose(pFile);
  if (!bRead) return false;

  CBinaryImage image(bytes);
  int32_t nCount = 0;
  std::vector<int32_t> symbols;
  if (!image.ReadInt32(nCount) || nCount < 0 || !image.ReadInt32s(static_cast<size_t>(nCount), symbols))
    return false;
  const size_t n = static_cast<size_t>(nCount);

  ContextRecord* pHead = nullptr;
  // ppLink always points at the pNext field still to be filled, starting at pHead, so records keep
  // file order without walking the list.
  ContextRecord** ppLink = &pHead;
  int32_t nKey = 0;
  // Records run until no further key can be read. Symbols with no record at all still load,
  // leaving every frequency 0 and every probability kUnseenProbability.
  while (image.ReadInt32(nKey)) {
    auto record = std::make_unique<ContextRecord>();
    record->nKey = nKey;
    // With no symbols a record holds only its total, and ReadRecord is skipped because its size
    // check divides by n.
    const bool ok = n == 0 ? image.ReadInt32(record->nTotal) && record->nTotal >= 0 : ReadRecord(image, n, *record);
    if (!ok) {
      // Only the partial new list is freed; the members still hold the last good load.
      FreeRecords(pHead);
      return false;
    }
    *ppLink = record.release();
    ppLink = &(*ppLink)->pNext;
  }

  FreeRecords(m_pRecords);
  m_pRecords = pHead;
  m_nTagCount = nCount;
  m_pTagSymbols = std::move(symbols);
  ComputeTables();
  return true;
}

// Each value is what the taggers would compute from the statistics
// themselves, so that the tables change no result.
void CContextStat::ComputeTables() {
  const size_t n = m_pTagSymbols.size();
  m_symbolLookup.clear();
  m_nLookupBase = n > 0 ? m_pTagSymbols.front() : 0;
  const int64_t span = n > 0 ? int64_t{m_pTagSymbols.back()} - m_pTagSymbols.front() + 1 : 0;
  // Only strictly ascending symbols, which the binary search expects, are
  // looked up directly.
  const bool bAscending = std::adjacent_find(m_pTagSymbols.begin(), m_pTagSymbols.end(),
                                             [](int32_t a, int32_t b) { return a >= b; }) == m_pTagSymbols.end();
  if (bAscending && span > 0 && span <= kMaxLookupSpan) {
    m_symbolLookup.assign(static_cast<size_t>(span), 0);
    // Slot s holds the index plus one for symbol base+s, and 0 marks an absent symbol. For
    // example, symbols {10,12} give base 10 and table {1,0,2}, so 12 maps to index 1 and 11 to -1.
    // The span limit keeps k+1 within uint16_t.
    for (size_t k = 0; k < n; ++k) m_symbolLookup[static_cast<size_t>(m_pTagSymbols[k] - m_nLookupBase)] = static_cast<uint16_t>(k + 1);
  }
  // Row and column n stand for symbols outside the list and keep the unseen cost. The lookup must
  // be filled above first, because GetTransitionProbability resolves symbols through SymbolIndex.
  m_transitionCosts.assign((n + 1) * (n + 1), -std::log(kUnseenProbability));
  for (size_t prev = 0; prev < n; ++prev) {
    for (size_t cur = 0; cur < n; ++cur)
      m_transitionCosts[prev * (n + 1) + cur] = -std::log(GetTransitionProbability(m_pTagSymbols[cur], m_pTagSymbols[prev]));
  }
  m_logFrequencies.assign((n + 1) * kLogSteps, 0.0);
  for (size_t t = 0; t <= n; ++t) {
    // Row n serves unknown tags with frequency 0, matching GetTagFrequency, so its k = 0 entry is
    // log 0, minus infinity.
    const double frequency = t < n ? static_cast<double>(GetTagFrequency(m_pTagSymbols[t])) : 0.0;
    for (int k = 0; k < kLogSteps; ++k) m_logFrequencies[t * kLogSteps + static_cast<size_t>(k)] = std::log(frequency + k);
  }
}

double CContextStat::LogTagFrequency(int32_t nTag, int k) const {
  // Values of k outside the table are computed directly rather than read from it.
  if (k < 0 || k >= kLogSteps) return std::log(static_cast<double>(GetTagFrequency(nTag)) + k);
  return m_logFrequencies[static_cast<size_t>(TransitionIndex(nTag)) * kLogSteps + static_cast<size_t>(k)];
}

int CContextStat::TransitionIndex(int32_t nTag) const {
  const int index = SymbolIndex(nTag);
  // Unknown tags map to n, the extra row and column of both tables.
  return index < 0 ? static_cast<int>(m_pTagSymbols.size()) : index;
}

int CContextStat::SymbolIndex(int32_t nTag) const {
  if (m_symbolLookup.empty()) return FindSortedInt(m_pTagSymbols.data(), static_cast<int>(m_pTagSymbols.size()), nTag);
  const int64_t at = int64_t{nTag} - m_nLookupBase;
  return at >= 0 && at < static_cast<int64_t>(m_symbolLookup.size()) ? m_symbolLookup[static_cast<size_t>(at)] - 1 : -1;
}

double CContextStat::GetTransitionProbability(int32_t nCur, int32_t nPrev) const {
  const int cur = SymbolIndex(nCur);
  const int prev = SymbolIndex(nPrev);
  if (m_pRecords == nullptr || cur < 0 || prev < 0) return kUnseenProbability;
  // Only the first record is read here; later records are loaded and kept.
  const ContextRecord& r = *m_pRecords;
  const int32_t f = r.pTagFreq[static_cast<size_t>(prev)];
  if (f == 0) return kUnseenProbability;
  const int32_t c = r.ppTransitions[static_cast<size_t>(prev) * m_pTagSymbols.size() + static_cast<size_t>(cur)];
  if (c == 0) return kUnseenProbability;
  // This mixes the tag's share of the total with the transition's share of the tag. For example,
  // f=4, nTotal=100 and c=2 give 0.1*0.04 + 0.9*0.5 = 0.454.
  return 0.1 * static_cast<double>(f) / static_cast<double>(r.nTotal) +
         0.9 * static_cast<double>(c) / static_cast<double>(f);
}

int32_t CContextStat::GetTagFrequency(int32_t nTag) const {
  const int t = SymbolIndex(nTag);
  if (m_pRecords == nullptr || t < 0) return 0;
  return m_pRecords->pTagFreq[static_cast<size_t>(t)];
}

void CContextStat::Release() {
  FreeRecords(m_pRecords);
  m_pRecords = nullptr;
  m_pTagSymbols.clear();
  m_pTagSymbols.shrink_to_fit();
  // With no symbols, ComputeTables leaves an empty lookup, one unseen-cost entry and kLogSteps
  // entries of log k.
  ComputeTables();
}
