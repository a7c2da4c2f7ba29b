#pragma once
// First-order tagging of one word list: part of speech (kind 0) or the roles
// of name recognition (kinds 1 person, 2 place, 3 transliterated name).
//
// A list is cut into spans between words whose tag is certain (exactly one
// candidate). Each span is a start element (position 0, carrying the tag and
// cost of the previous span's last word), one position per word (role
// tagging splits the words that the role dictionary marks with tag 44 into
// their first character and the rest) and, at the end of the list, an end
// element. Each position has up to kMaxCandidates candidate tags with a cost.
//
// Best path (Viterbi over the positions, costs are negative natural logs):
//   C(i, j) = cost(i, j) + min_k [ C(i-1, k) - ln P(tag j | tag k) ],
// P from the span's CContextStat, the lowest k on ties; the chosen tags are
// read back from candidate 0 of the last position.
//
// Candidate costs, F(t) the tag frequency of the statistics:
//   roles: a role-dictionary entry (t, f) of a word with c entries costs
//          ln(F(t) + c + 1) - ln(f + 1); a core word adds role 0 at
//          ln(F(0) + c + 1) - ln(S + 1), S its total core frequency;
//   part of speech: a word with a known tag t > 0 has only t, at
//          max(0, ln(F(t) + 1) - ln(value)); a class word (t < 0) has -t at
//          its value, then its other core entries; an untagged word (t = 0)
//          its core entries (t, f) at ln(F(t) + c) - ln(f + 1).
// Words that no dictionary tags get guessed candidates (GuessCandidates).

#include <cstdint>
#include <span>

#include "segmentation/ContextStat.h"
#include "segmentation/Dictionary.h"
#include "segmentation/Segment.h"

// Extent of one recognized name: byte offsets in the sentence, counted from
// the start of "始##始".
struct SpanItem {
  int32_t nStart = 0;  // where the item begins
  int32_t nEnd = 0;    // where it ends (exclusive)
};

class CSpan {
 public:
  static constexpr int kMaxPositions = 120;   // per span, start and end elements included
  static constexpr int kMaxCandidates = 19;   // per position; one more slot holds the closing -1
  static constexpr int kMaxItems = 200;       // recognized names per word list
  static constexpr int kRoleStart = 100;      // role of the start element
  static constexpr int kRoleEnd = 101;        // role of the end element
  static constexpr int kPosStart = 0;         // part-of-speech tag of the start element
  static constexpr int kPosEnd = 1;           // part-of-speech tag of the end element
  static constexpr int kSplitRole = 44;       // role-dictionary tag of words split after two bytes

  CSpan();
  virtual ~CSpan();
  CSpan(const CSpan&) = delete;
  CSpan& operator=(const CSpan&) = delete;

  // Tags `pList` (entries up to the first empty word) with `core` and the
  // tagger's own dictionary `own` (the core dictionary again for part of
  // speech, the role dictionary for a recognizer). Kind 0 writes each word's
  // tag and refreshed value into the list; kinds 1 to 3 leave the list as it
  // is and record the names found in m_items, m_dItemCost and m_nItemCount,
  // in sentence order. Returns true.
  bool TagWordList(SegmentedWord* pList, const CDictionary& core, const CDictionary& own);

  // The cost of a name over the positions nFirst .. nFirst + nCount - 1:
  //   sum over q of ln(F(t_q) + 1) - ln(g_q + 1),
  // t_q the chosen tag, g_q the frequency of (text of q, t_q) in `own`; 0
  // when nCount <= 0.
  double NameCost(int nFirst, int nCount, const CDictionary& own) const;

  // Tags with the statistics and the kind of `owner`, which must outlive
  // this tagger and stay loaded: a tagger of another thread's working state
  // reads the loaded statistics instead of holding a copy.
  void ReadStatisticsOf(const CSpan& owner);

  int32_t m_nItemCount = 0;
  SpanItem m_items[kMaxItems];
  double m_dItemCost[kMaxItems] = {};
  CContextStat m_contextStat;
  const CContextStat* m_pStats = &m_contextStat;  // the statistics tagging reads
  int32_t m_nKind = 0;    // 0 part of speech, 1 person, 2 place, 3 transliterated name
  int32_t m_nOffset = 0;  // byte offset just after the last word placed in a span
  int32_t m_nChosenTag[kMaxPositions] = {};                    // chosen tag per position, -1 after the last
  char m_szWord[kMaxPositions][kMaxWordBytes] = {};            // text per position
  int32_t m_nWordOffset[kMaxPositions + 1] = {};               // [p] where position p begins, [p+1] where it ends
  int32_t m_nCandidate[kMaxPositions][kMaxCandidates + 1] = {};  // candidate tags, closed with -1
  signed char m_nBackPointer[kMaxPositions][kMaxCandidates + 1] = {};
  signed char m_nLength = 1;  // positions of the current span, start element included
  double m_dCost[kMaxPositions][kMaxCandidates + 1] = {};

 private:
  // Begins a span of one position (the start element) with tag `nTag` and
  // cost `dCost`, starting at byte m_nOffset.
  void StartSpan(int nTag, double dCost);
  // Fills the positions of the span that begins at list entry `p`. Returns
  // the list entry where the next span begins, or -1 at the end of the list.
  int FillSpan(const CDictionary& core, const CDictionary& own, const SegmentedWord* pList, int p);
  // Gives position `i` its role candidates, `entries` being the role
  // dictionary's entries of its text; returns how many.
  int RoleCandidates(const CDictionary& core, const CDictionary& own, std::span<const DictWord> entries, int i);
  // Gives position `i` (the list entry `entry`) its part-of-speech candidates.
  int PosCandidates(const CDictionary& core, const SegmentedWord& entry, int i);
  // Appends candidate `nTag` with `dCost` to position `i` holding `v`
  // candidates; returns the new count (unchanged when the position is full).
  int AddCandidate(int i, int v, int nTag, double dCost);
  // Gives an untagged word at position `i` candidates from its text; returns how many.
  int GuessCandidates(int i);
  void FindBestPath();
  // Writes the statistics' transition index of every candidate of position
  // `i` into `indices`; returns how many.
  int TransitionIndices(int i, int* indices) const;
  void SelectBestTags();
  // Writes the chosen tags of the span that began at list entry `p` into the list.
  void WritePosTags(const CDictionary& core, SegmentedWord* pList, int p) const;
  // Records the item over positions nFirst .. nEnd - 1 with `dCost`.
  void AddItem(int nFirst, int nEnd, double dCost);
  bool MatchPersonPatterns(const CDictionary& own);
  bool MatchRoleRuns(const CDictionary& own);

  double F(int nTag) const { return static_cast<double>(m_pStats->GetTagFrequency(nTag)); }
  // ln(F(nTag) + k).
  double LogF(int nTag, int k) const { return m_pStats->LogTagFrequency(nTag, k); }
  // ln n of a count n (ln 0 is minus infinity).
  static double LogOfCount(int64_t n);
  static constexpr size_t kLogTableSize = 4096;
};
