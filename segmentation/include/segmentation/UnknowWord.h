#pragma once
// Recognition of one kind of out-of-vocabulary word (person, place or
// transliterated names) in a word list of the first segmentation. Every name
// found is offered to the second segmentation as a cell of the optimum graph
// over the name's atoms, when it is cheaper than what the cell holds.

#include <cstdint>

#include "segmentation/Dictionary.h"
#include "segmentation/DynamicArray.h"
#include "segmentation/SegGraph.h"
#include "segmentation/Segment.h"
#include "segmentation/Span.h"

class CUnknowWord {
 public:
  static constexpr int kPersonTag = -('n' * 256 + 'r');  // -28274, persons and transliterated names
  static constexpr int kPlaceTag = -('n' * 256 + 's');   // -28275, places

  CUnknowWord() = default;
  virtual ~CUnknowWord();
  CUnknowWord(const CUnknowWord&) = delete;
  CUnknowWord& operator=(const CUnknowWord&) = delete;

  // Configures the recognizer of `nKind` (1 person, 2 place, 3 transliterated
  // name) from the optional files `pszBase` + ".dct" (role dictionary) and
  // `pszBase` + ".ctx" (role statistics), native paths. A missing or
  // unreadable file leaves that table as it was (empty after a release), a
  // malformed dictionary leaves it empty. Paths of any length are read. Sets
  // the kind, the tag and the marker word. Returns true.
  bool LoadRecognizer(const char* pszBase, int nKind);

  // Role-tags `pList` and writes every name found into `optimum` over the
  // atoms of `graph` that the name covers: the cell gets the name's cost and
  // m_nTag when the cost is below the cell's value (a new cell gets the
  // marker word as its text). The list is not changed. Returns true.
  bool RecognizeNames(SegmentedWord* pList, const CDictionary& core, CDynamicArray& optimum,
                      const CSegGraph& graph);

  // RecognizeNames with the role tagger `span` in place of m_span (one that
  // reads m_span's statistics, CSpan::ReadStatisticsOf), so that several
  // threads can recognize names with one recognizer at once.
  bool RecognizeNames(SegmentedWord* pList, const CDictionary& core, CDynamicArray& optimum, const CSegGraph& graph,
                      CSpan& span) const;

  // Frees the role dictionary and statistics.
  void Release();

  CDictionary m_dict;         // roles as tags, a frequency per role
  CSpan m_span;               // the role tagger; its kind is the recognizer's
  int32_t m_nTag = 0;         // tag given to recognized words
  char m_szMarker[16] = {};   // text given to recognized words: "未##人" or "未##地"
};
