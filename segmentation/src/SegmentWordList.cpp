// Word lists from the atom boundaries of one path: every step of the path is
// a word, and runs of steps that form a number are merged into one word,
// joined with a following time unit or year into a time word.

#include "segmentation/CharClass.h"
#include "segmentation/Segment.h"

#include <algorithm>
#include <cstring>

namespace {

// Characters that alone are no number (first characters of Chinese numbers,
// signs, separators): 第上成±—＋∶·．／. Each is one character of two bytes, so a
// lone 上 or 成 keeps its dictionary tag instead of becoming 未##数.
const CCharSet kNotNumberAlone("\xb5\xda\xc9\xcf\xb3\xc9\xa1\xc0\xa1\xaa\xa3\xab\xa1\xc3\xa1\xa4\xa3\xae\xa3\xaf");
constexpr std::string_view kNotNumberAloneAscii = "+-./";
constexpr std::string_view kDoubleHyphen = "\xa3\xad\xa3\xad";  // －－
constexpr std::string_view kDash = "\xa1\xaa";                  // —
const CCharSet kTimeUnits("\xd4\xc2\xc8\xd5\xca\xb1\xb7\xd6\xc3\xeb");  // 月日时分秒
constexpr std::string_view kMonthPortion = "\xd4\xc2\xb7\xdd";                    // 月份
constexpr std::string_view kYear = "\xc4\xea";                                    // 年
constexpr std::string_view kOClock = "\xb5\xe3";                                  // 点
const CCharSet kDecimalSeparators("\xa1\xc3\xa1\xa4\xa3\xae\xa3\xaf");  // ∶·．／
// Numbers grow only while a time unit still fits into a word.
constexpr size_t kMaxNumberBytes = kMaxWordBytes - 1 - kMonthPortion.size();

constexpr std::string_view kFullWidthYearHeads = "\xa3\xb5\xa3\xb6\xa3\xb7\xa3\xb8\xa3\xb9";  // ５６７８９
constexpr std::string_view kChineseDigits =
    "\xc1\xe3\xa1\xf0\xd2\xbb\xb6\xfe\xc8\xfd\xcb\xc4\xce\xe5\xc1\xf9\xc6\xdf\xb0\xcb\xbe\xc5"
    "\xd2\xbc\xb7\xa1\xc8\xfe\xcb\xc1\xce\xe9\xc2\xbd\xc6\xe2\xb0\xc6\xbe\xc1";  // 零○一二三四五六七八九壹贰叁肆伍陆柒捌玖
constexpr std::string_view kThousandsZeros = "\xc7\xa7\xc7\xaa\xc1\xe3\xa1\xf0";  // 千仟零○
constexpr std::string_view kThousands = "\xc7\xa7\xc7\xaa";                    // 千仟
constexpr std::string_view kStems = "\xbc\xd7\xd2\xd2\xb1\xfb\xb6\xa1\xce\xec\xbc\xba\xb8\xfd\xd0\xc1\xc8\xc9\xb9\xef";
constexpr std::string_view kBranches =
    "\xd7\xd3\xb3\xf3\xd2\xfa\xc3\xae\xb3\xbd\xcb\xc8\xce\xe7\xce\xb4\xc9\xea\xd3\xcf\xd0\xe7\xba\xa5";

bool IsAllAscii(std::string_view w) {
  for (char c : w) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool IsNumberOrTimeTag(int tag) {
  return tag == kTagNumber || tag == kTagTime || tag == -kTagNumber || tag == -kTagTime;
}

// Byte length of the decimal separator that ends `w`, 0 when there is none.
size_t TrailingSeparatorLength(std::string_view w) {
  if (w.size() >= 2 && kDecimalSeparators.Contains(w.substr(w.size() - 2))) return 2;
  if (!w.empty() && (w.back() == '.' || w.back() == '/')) return 1;
  return 0;
}

}  // namespace

void SetWordText(SegmentedWord& entry, std::string_view text) {
  size_t length = 0;
  while (length < text.size()) {
    size_t next = length + CharLengthAt(text, length);
    if (next > static_cast<size_t>(kMaxWordBytes - 1)) break;
    length = next;
  }
  memcpy(entry.sWord, text.data(), length);
  entry.sWord[length] = '\0';
}

bool IsYearText(std::string_view w) {
  size_t n = w.size();
  if (IsAllAscii(w)) {
    if (n == 4 || (n == 2 && static_cast<unsigned char>(w[0]) > '4')) return true;
  }
  if (IsNumberText(w)) {
    if (n >= 6 || (n == 4 && FindAligned(kFullWidthYearHeads, w.substr(0, 2)) != nullptr)) return true;
  }
  if (n >= 3 && CountCharsInSet(kChineseDigits, w) == static_cast<int>(n / 2)) return true;
  if (n == 8) return CountCharsInSet(kThousandsZeros, w) == 2;
  if (n == 2) return CountCharsInSet(kThousands, w) == 1;
  if (n == 4) return CountCharsInSet(kStems, w) == 1 && CountCharsInSet(kBranches, w.substr(2)) == 1;
  return false;
}

// Fills one word list from the atom boundaries b: step t covers atoms
// b[t] .. b[t+1] - 1.
class CSegment::CWordListBuilder {
 public:
  CWordListBuilder(CSegment& segment, const std::vector<int>& bounds, SegmentedWord* list)
      : m_segment(segment), m_graph(segment.m_sentenceGraph), m_b(bounds), m_list(list) {}

  void Run() {
    int e = 0;
    for (int t = 0; HasStep(t) && e < kMaxListWords - 1; ++e) t = MakeEntry(t, e) + 1;
    m_list[e] = SegmentedWord{};
    m_list[e].nTag = -1;
  }

 private:
  // The result of the rules for one entry.
  struct Outcome {
    std::string strWord;     // the entry's word
    int nTag = 0;
    double dValue = 0;
    std::string strOptimum;  // the text recorded in the optimum graph
    int nLastStep = 0;       // the last step the entry takes
    bool bSpanFirstStep = false;  // the optimum cell ends with the first step
  };

  bool HasStep(int t) const {
    size_t i = static_cast<size_t>(t);
    return t >= 0 && i + 1 < m_b.size() && m_b[i] >= 0 && m_b[i + 1] >= 0 && m_b[i] < m_b[i + 1];
  }
  std::string StepText(int t) const { return HasStep(t) ? m_graph.JoinAtoms(m_b[t], m_b[t + 1]) : std::string(); }

  // Builds entry e from step t on (and moves e on when a sign became an entry
  // of its own); returns the last step it took.
  int MakeEntry(int t, int& e) {
    if (MakePlainEntry(t, e)) return t;
    int first = t;
    int start = m_b[t];
    double value = 0;
    int tag = 0;
    m_graph.m_wordNet.Get(static_cast<uint32_t>(start), static_cast<uint32_t>(m_b[t + 1]), value, tag);
    std::string text = StepText(t);
    // The longest run of steps from t that still reads as a number.
    std::string w, next, joined = text;
    while ((IsNumberText(joined) || IsChineseNumberText(joined)) && joined.size() <= kMaxNumberBytes) {
      w = joined;
      next = StepText(++t);
      if (next.empty()) break;
      joined += next;
    }
    Outcome out;
    if (w.empty()) {
      out = {text, tag, value, text, first, true};
    } else if (kNotNumberAlone.Contains(w) ||
               (w.size() == 1 && kNotNumberAloneAscii.find(w[0]) != std::string_view::npos)) {
      out = {w, tag, value, w, t - 1, true};
    } else if (w == kDoubleHyphen) {  // a lone "—" or "-" is taken by the rule above
      out = {w, kTagPunctuation, 0, w, t - 1, false};
    } else {
      if (SplitLeadingSign(w, start, e)) ++e;
      out = NumberOutcome(w, next, tag, t);
    }
    // Every entry takes at least its first step, so the walk always advances.
    if (out.nLastStep < first) out.nLastStep = first;
    int spanEnd = out.bSpanFirstStep ? m_b[first + 1] : m_b[out.nLastStep + 1];
    SegmentedWord& entry = m_list[e];
    SetWordText(entry, out.strWord);
    entry.nTag = out.nTag;
    entry.dValue = out.dValue;
    m_segment.m_optimumNet.Set(static_cast<uint32_t>(start), static_cast<uint32_t>(spanEnd), out.dValue, out.nTag,
                               out.strOptimum.c_str());
    return out.nLastStep;
  }

  // Most steps are no number: such a step becomes entry e as it stands, with
  // the word net's value and tag, and the optimum cell over the step. False
  // for a number and for a text too long for an entry, which MakeEntry's
  // general rules take.
  bool MakePlainEntry(int t, int e) {
    SegmentedWord& entry = m_list[e];
    const int first = std::max(m_b[t], 0);
    const int end = std::min(m_b[t + 1], m_graph.m_nAtomCount);
    size_t length = 0;
    for (int a = first; a < end; ++a) {
      const std::string_view atom = m_graph.Atom(a);
      if (length + atom.size() > static_cast<size_t>(kMaxWordBytes - 1)) return false;
      std::memcpy(entry.sWord + length, atom.data(), atom.size());
      length += atom.size();
    }
    const std::string_view text(entry.sWord, length);
    if ((IsNumberText(text) || IsChineseNumberText(text)) && length <= kMaxNumberBytes) return false;
    entry.sWord[length] = '\0';
    double value = 0;
    int tag = 0;
    m_graph.m_wordNet.Get(static_cast<uint32_t>(m_b[t]), static_cast<uint32_t>(m_b[t + 1]), value, tag);
    entry.nTag = tag;
    entry.dValue = value;
    m_segment.m_optimumNet.Set(static_cast<uint32_t>(m_b[t]), static_cast<uint32_t>(m_b[t + 1]), value, tag,
                               entry.sWord);
    return true;
  }

  // After a number or time entry, a leading "—" or "-" of the number `w`
  // becomes an entry of its own (tag w); `w` and `start` move past it.
  bool SplitLeadingSign(std::string& w, int& start, int e) {
    std::string_view f(w.data(), CharLengthAt(w, 0));
    if (e == 0 || e + 1 >= kMaxListWords - 1 || !IsNumberOrTimeTag(m_list[e - 1].nTag)) return false;
    if ((f != kDash && f != "-") || w.size() <= f.size()) return false;
    SegmentedWord& sign = m_list[e];
    SetWordText(sign, f);
    sign.nTag = kTagPunctuation;
    sign.dValue = 0;
    std::string signText(f);
    m_segment.m_optimumNet.Set(static_cast<uint32_t>(start), static_cast<uint32_t>(start + 1), 0, kTagPunctuation,
                               signText.c_str());
    w.erase(0, f.size());
    ++start;
    return true;
  }

  // Rules for a number `w` followed by the step text `next`; t is the step of
  // next (one past the number run).
  Outcome NumberOutcome(std::string w, const std::string& next, int stepTag, int t) const {
    size_t firstLength = CharLengthAt(w, 0);
    std::string timeWord(kTimeWord), numberWord(kNumberWord);
    if (kTimeUnits.Contains(next) || next == kMonthPortion)
      return {w + next, -kTagTime, 0, timeWord, t, false};
    if (next == kYear) {
      if (IsYearText(w)) return {w + next, -kTagTime, 0, timeWord, t, false};
      return {w, -kTagNumber, 0, numberWord, t - 1, false};
    }
    if (w.size() >= 2 && std::string_view(w).substr(w.size() - 2) == kOClock)
      return {w, -kTagTime, 0, timeWord, t - 1, false};
    if (size_t separator = TrailingSeparatorLength(w); separator > 0) {
      if (w.size() > firstLength) return {w.substr(0, w.size() - separator), -kTagNumber, 0, numberWord, t - 2, false};
      return {w, stepTag, 0, w, t - 1, false};
    }
    return {w, -kTagNumber, 0, numberWord, t - 1, false};
  }

  CSegment& m_segment;
  const CSegGraph& m_graph;
  const std::vector<int>& m_b;
  SegmentedWord* m_list;
};

bool CSegment::MakeWordList(const std::vector<std::vector<int>>& paths, int k) {
  CWordListBuilder builder(*this, paths[static_cast<size_t>(k)], m_pWordLists[k].get());
  builder.Run();
  return true;
}
