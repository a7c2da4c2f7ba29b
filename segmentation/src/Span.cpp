#include "segmentation/Span.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "segmentation/CharClass.h"
#include "segmentation/SegConstants.h"

namespace {

bool HasTag(std::span<const DictWord> entries, int nTag) {
  for (const DictWord& entry : entries)
    if (entry.nTag == nTag) return true;
  return false;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::string_view kTimesSign = "\xa1\xc1\xa1\xc1";  // ××
constexpr std::string_view kFullStop = "\xa3\xae";          // ．
constexpr std::string_view kFullHyphen = "\xa3\xad";        // －
// The last position where a word may begin: it may take two positions (a
// split word) and still leave room for the end element.
constexpr int kLastWordStart = CSpan::kMaxPositions - 3;

// 1 / (k F + 1) and 1 / (k F), the guessed costs; a zero frequency in the
// second is an infinite cost.
double Reciprocal(double k, double f, double plus) {
  const double d = k * f + plus;
  return d == 0.0 ? kInfinity : 1.0 / d;
}

}  // namespace

double CSpan::LogOfCount(int64_t n) {
  // ln of the small counts, which most frequencies are, from a table.
  static const std::vector<double> table = [] {
    std::vector<double> logs(kLogTableSize);
    for (size_t k = 0; k < logs.size(); ++k) logs[k] = std::log(static_cast<double>(k));
    return logs;
  }();
  return n >= 0 && n < static_cast<int64_t>(kLogTableSize) ? table[static_cast<size_t>(n)] : std::log(static_cast<double>(n));
}

CSpan::CSpan() { StartSpan(kPosStart, 0.0); }

CSpan::~CSpan() = default;

void CSpan::StartSpan(int nTag, double dCost) {
  m_nLength = 1;
  m_nCandidate[0][0] = nTag;
  m_nCandidate[0][1] = -1;
  m_dCost[0][0] = dCost;
  m_nBackPointer[0][0] = 0;
  m_szWord[0][0] = '\0';
  m_nWordOffset[0] = m_nOffset;
  m_nWordOffset[1] = m_nOffset;
}

bool CSpan::TagWordList(SegmentedWord* pList, const CDictionary& core, const CDictionary& own) {
  m_nItemCount = 0;
  m_nOffset = 0;
  StartSpan(m_nKind == 0 ? kPosStart : kRoleStart, 0.0);
  int p = 0;
  while (pList[p].sWord[0] != '\0') {
    const int next = FillSpan(core, own, pList, p);
    SelectBestTags();
    if (m_nKind == 0) {
      WritePosTags(core, pList, p);
    } else if (m_nKind == 1) {
      MatchPersonPatterns(own);
    } else if (m_nKind == 2 || m_nKind == 3) {
      MatchRoleRuns(own);
    }
    const int last = m_nLength - 1;
    StartSpan(m_nCandidate[last][0], m_dCost[last][0]);
    if (next < 0) break;
    p = next;
  }
  return true;
}

int CSpan::FillSpan(const CDictionary& core, const CDictionary& own, const SegmentedWord* pList, int p) {
  int i = 1;
  bool bSplit = false;
  while (pList[p].sWord[0] != '\0') {
    if (!bSplit && i > kLastWordStart) {
      // A run of uncertain words too long for one span: it ends after the
      // last whole word, and the next span goes on with entry p.
      m_nLength = static_cast<signed char>(i);
      return p;
    }
    std::string_view text(pList[p].sWord);
    // The role dictionary's entries of the whole word; the halves of a word
    // it splits are looked up apart.
    std::span<const DictWord> ownEntries = m_nKind != 0 ? own.FindEntries(text) : std::span<const DictWord>();
    if (text.size() > 2 && HasTag(ownEntries, kSplitRole)) {
      text = bSplit ? text.substr(2) : text.substr(0, 2);
      bSplit = !bSplit;
      ownEntries = own.FindEntries(text);
    }
    std::memcpy(m_szWord[i], text.data(), text.size());
    m_szWord[i][text.size()] = '\0';
    m_nWordOffset[i + 1] = m_nWordOffset[i] + static_cast<int32_t>(text.size());
    m_nOffset = m_nWordOffset[i + 1];

    int v = m_nKind == 0 ? PosCandidates(core, pList[p], i) : RoleCandidates(core, own, ownEntries, i);
    if (v == 0) v = GuessCandidates(i);
    if (v == 0) v = AddCandidate(i, 0, 0, 0.0);  // a word nothing can tag keeps tag 0
    m_nCandidate[i][v] = -1;
    // A certain word ends the span, but never between the halves of a split word.
    if (v == 1 && !bSplit) {
      m_nLength = static_cast<signed char>(i + 1);
      return p + 1;
    }
    if (!bSplit) ++p;
    ++i;
  }
  if (m_nCandidate[i - 1][1] != -1) {  // the last word is uncertain: close with the end element
    m_nCandidate[i][0] = m_nKind == 0 ? kPosEnd : kRoleEnd;
    m_nCandidate[i][1] = -1;
    m_dCost[i][0] = 0.0;
    m_szWord[i][0] = '\0';
    m_nWordOffset[i + 1] = m_nWordOffset[i];
    ++i;
  }
  m_nLength = static_cast<signed char>(i);
  return -1;
}

int CSpan::AddCandidate(int i, int v, int nTag, double dCost) {
  if (v >= kMaxCandidates) return v;
  m_nCandidate[i][v] = nTag;
  m_dCost[i][v] = dCost;
  return v + 1;
}

int CSpan::RoleCandidates(const CDictionary& core, const CDictionary& own, std::span<const DictWord> entries, int i) {
  const std::string_view text(m_szWord[i]);
  if (m_nKind == 3 && m_szWord[i - 1][0] != '\0' && GetCharClass(m_szWord[i - 1]) == kClassChinese) {
    if (text == ".") entries = own.FindEntries(kFullStop);
    if (text == "-") entries = own.FindEntries(kFullHyphen);
  }
  const int c = static_cast<int>(entries.size());
  int v = 0;
  for (const DictWord& entry : entries)
    v = AddCandidate(i, v, entry.nTag, LogF(entry.nTag, c + 1) - LogOfCount(entry.nFrequency + 1));
  if (text == kStartMarker) return AddCandidate(i, v, kRoleStart, 0.0);
  if (text == kEndMarker) return AddCandidate(i, v, kRoleEnd, 0.0);
  const std::span<const DictWord> coreEntries = core.FindEntries(text);
  if (!coreEntries.empty()) {
    double dSum = 0.0;
    for (const DictWord& entry : coreEntries) dSum += entry.nFrequency;
    v = AddCandidate(i, v, 0, LogF(0, c + 1) - std::log(dSum + 1));
  }
  return v;
}

int CSpan::PosCandidates(const CDictionary& core, const SegmentedWord& entry, int i) {
  const int t = entry.nTag;
  const double d = entry.dValue;
  if (t > 0) return AddCandidate(i, 0, t, d > 0 ? std::max(0.0, LogF(t, 1) - std::log(d)) : kInfinity);
  int v = t < 0 ? AddCandidate(i, 0, -t, d) : 0;
  const std::span<const DictWord> entries = core.FindEntries(entry.sWord);
  const int c = static_cast<int>(entries.size());
  for (int k = v; k < c; ++k)
    v = AddCandidate(i, v, entries[k].nTag, LogF(entries[k].nTag, c) - LogOfCount(entries[k].nFrequency + 1));
  return v;
}

int CSpan::GuessCandidates(int i) {
  const std::string_view w(m_szWord[i]);
  const size_t L = w.size();
  const int nClass = GetCharClass(m_szWord[i]);
  const bool bCharacter = L == 2 && (nClass == kClassChinese || nClass == kClassOtherTwoByte);
  int v = 0;
  // Adds every tag of `tags` with the cost 1 / (k F(tag) + plus).
  auto add = [&](std::initializer_list<int> tags, double k, double plus) {
    for (int tag : tags) v = AddCandidate(i, v, tag, Reciprocal(k, F(tag), plus));
  };
  if (m_nKind == 1 || m_nKind == 2) {
    if (m_nKind == 1 && FindAligned(kTimesSign, w) != nullptr) {
      add({6}, 1, 1);
      return v;
    }
    add({0}, 1, 1);
    if (bCharacter) add({1, 2, 3, 4}, 1, 1);
    if (L >= 4 || L == 2) add({11, 12, 13}, 8, 0);
  } else if (m_nKind == 3) {
    add({0}, 1, 1);
    if (IsChineseText(w)) {
      if (bCharacter) {
        add({1, 2, 3}, 2, 1);
        add({30}, 8, 1);
        add({11, 12, 13}, 4, 1);
        add({21, 22, 23}, 2, 1);
      }
      if (L >= 4 || L == 2) add({41, 42, 43}, 8, 0);
    } else if (IsFullWidthLetterText(w)) {
      add({1, 11}, 1, 1);
      add({2, 3, 12, 13}, 2, 1);
      add({41, 42, 43}, 8, 0);
    } else {
      add({41, 42, 43}, 8, 0);
    }
  }
  return v;
}

// The costs between the candidates of two positions come from the
// statistics' table, so each candidate's tag is looked up once.
void CSpan::FindBestPath() {
  int previous[kMaxCandidates + 1];  // transition indices of the candidates of position i - 1
  int nPrevious = TransitionIndices(0, previous);
  for (int i = 1; i < m_nLength; ++i) {
    int current[kMaxCandidates + 1];
    const int nCurrent = TransitionIndices(i, current);
    if (nPrevious > 0) {
      for (int j = 0; j < nCurrent; ++j) {
        double dBest = kInfinity;
        int nBest = 0;
        for (int k = 0; k < nPrevious; ++k) {
          const double dValue = m_dCost[i - 1][k] + m_pStats->TransitionCost(previous[k], current[j]);
          if (k == 0 || dValue < dBest) {
            dBest = dValue;
            nBest = k;
          }
        }
        m_nBackPointer[i][j] = static_cast<signed char>(nBest);
        m_dCost[i][j] += dBest;
      }
    }
    std::copy(current, current + nCurrent, previous);
    nPrevious = nCurrent;
  }
}

int CSpan::TransitionIndices(int i, int* indices) const {
  int n = 0;
  for (; m_nCandidate[i][n] != -1; ++n) indices[n] = m_pStats->TransitionIndex(m_nCandidate[i][n]);
  return n;
}

void CSpan::SelectBestTags() {
  FindBestPath();
  int k = 0;
  int nLastText = 0;
  for (int pos = m_nLength - 1; pos >= 1; --pos) {
    if (m_szWord[pos][0] != '\0') {
      m_nChosenTag[pos] = m_nCandidate[pos][k];
      if (nLastText == 0) nLastText = pos;
    }
    k = m_nBackPointer[pos][k];
  }
  m_nChosenTag[nLastText + 1] = -1;
}

void CSpan::WritePosTags(const CDictionary& core, SegmentedWord* pList, int p) const {
  for (int i = 1; i < m_nLength && m_nChosenTag[i] != -1; ++i) {
    SegmentedWord& entry = pList[p + i - 1];
    entry.nTag = m_nChosenTag[i];
    if (entry.dValue <= 0) continue;
    const std::span<const DictWord> entries = core.FindEntries(entry.sWord);
    if (entries.empty()) continue;
    entry.dValue = 0;  // the chosen tag's frequency, 0 when the word has no such entry
    for (const DictWord& found : entries) {
      if (found.nTag == m_nChosenTag[i]) {
        entry.dValue = static_cast<double>(found.nFrequency);
        break;
      }
    }
  }
}

void CSpan::ReadStatisticsOf(const CSpan& owner) {
  m_pStats = owner.m_pStats;
  m_nKind = owner.m_nKind;
}
