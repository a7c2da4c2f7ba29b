/*
 * Loads one recognizer's dictionary and context statistics from a base path, and fixes the tag and
 * marker its findings get. RecognizeNames tags a word list with a span, maps each item's byte
 * range onto atoms of the sentence graph and offers it to the optimum net. The shorter overload
 * uses the object's own span; the other takes the caller's span, so workers can share the loaded
 * data.
 */
#include "segmentation/UnknowWord.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char kPersonMarker[] = "\xce\xb4\x23\x23\xc8\xcb";  // 未##人
constexpr char kPlaceMarker[] = "\xce\xb4\x23\x23\xb5\xd8";   // 未##地

}  // namespace

CUnknowWord::~CUnknowWord() { m_dict.Release(); }

// Always returns true: a missing dictionary leaves it empty, and the statistics load's result is
// not checked.
bool CUnknowWord::LoadRecognizer(const char* pszBase, int nKind) {
  const std::string base = pszBase ? pszBase : "";
  if (FILE* pFile = std::fopen((base + ".dct").c_str(), "rb")) {
    if (!m_dict.Load(pFile)) m_dict.Release();  // a malformed dictionary is taken as absent
  }
  m_span.m_contextStat.Load((base + ".ctx").c_str());
  m_span.m_nKind = nKind;
  if (nKind == 1 || nKind == 3) {
    m_nTag = kPersonTag;
    std::strcpy(m_szMarker, kPersonMarker);
  } else if (nKind == 2) {
    m_nTag = kPlaceTag;
    std::strcpy(m_szMarker, kPlaceMarker);
  } else {
    m_nTag = 0;
  }
  return true;
}

void CUnknowWord::Release() {
  m_dict.Release();
  m_span.m_contextStat.Release();
}

bool CUnknowWord::RecognizeNames(SegmentedWord* pList, const CDictionary& core, CDynamicArray& optimum,
                                 const CSegGraph& graph) {
  return RecognizeNames(pList, core, optimum, graph, m_span);
}

bool CUnknowWord::RecognizeNames(SegmentedWord* pList, const CDictionary& core, CDynamicArray& optimum,
                                 const CSegGraph& graph, CSpan& span) const {
  span.TagWordList(pList, core, m_dict);
  int a = 0;
  int32_t s = 0;
  for (int k = 0; k < span.m_nItemCount; ++k) {
    const SpanItem& item = span.m_items[k];
    while (a < graph.m_nAtomCount && s < item.nStart) s += graph.m_nAtomLength[a++];
    if (a >= graph.m_nAtomCount) continue;
    const int first = a;
    while (a < graph.m_nAtomCount && s < item.nEnd) s += graph.m_nAtomLength[a++];
    if (first >= a) continue;
    double dValue = 0.0;
    int nTag = 0;
    optimum.Get(static_cast<uint32_t>(first), static_cast<uint32_t>(a), dValue, nTag);
    // The item replaces the net's entry only when its cost is strictly lower.
    if (span.m_dItemCost[k] < dValue)
      optimum.Set(static_cast<uint32_t>(first), static_cast<uint32_t>(a), span.m_dItemCost[k], m_nTag, m_szMarker);
  }
  return true;
}
