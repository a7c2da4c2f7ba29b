#include "segmentation/SegGraph.h"

#include "segmentation/CharClass.h"

#include <cstring>

#include "platform/TextScanner.h"

namespace {

constexpr std::string_view kMonth = "\xd4\xc2";  // 月
constexpr std::string_view kPortion = "\xb7\xdd";  // 份
constexpr std::string_view kYear = "\xc4\xea";     // 年
// Second characters that, after a number, keep 年 or 月 out of a dictionary
// word: 末内中底前间初
const CCharSet kDateSuffixes("\xc4\xa9\xc4\xda\xd6\xd0\xb5\xd7\xc7\xb0\xbc\xe4\xb3\xf5");
constexpr std::string_view kNumberAsciiChars = "+-1234567890";

bool IsPeriodBeforeDigit(std::string_view sentence, size_t p) {
  if (sentence[p] != '.') return false;
  char next = p + 1 < sentence.size() ? sentence[p + 1] : '\0';
  return GetCharClassAt(sentence, p + 1) == kClassFullDigit || c_locale::IsDigit(next);
}

}  // namespace

CSegGraph::CSegGraph() {
  m_szAtoms[0][0] = '\0';
  m_nAtomLength[0] = 0;
  m_nAtomType[0] = 0;
}

CSegGraph::~CSegGraph() = default;

void CSegGraph::AddAtom(std::string_view text, int nClass) {
  memcpy(m_szAtoms[m_nAtomCount], text.data(), text.size());
  m_szAtoms[m_nAtomCount][text.size()] = '\0';
  m_nAtomLength[m_nAtomCount] = static_cast<int32_t>(text.size());
  m_nAtomType[m_nAtomCount] = nClass;
  ++m_nAtomCount;
  m_szAtoms[m_nAtomCount][0] = '\0';
  m_nAtomLength[m_nAtomCount] = 0;
  m_nAtomType[m_nAtomCount] = 0;
}

std::string CSegGraph::JoinAtoms(int nStart, int nEnd) const {
  std::string text;
  if (nStart < 0) nStart = 0;
  if (nEnd > m_nAtomCount) nEnd = m_nAtomCount;
  for (int i = nStart; i < nEnd; ++i) text.append(Atom(i));
  return text;
}

// Characters of classes 6, 7, 10 and 17 are atoms by themselves; runs of one
// class (5 ASCII, 8 full-width letters, 9 full-width digits) form one atom,
// and "." before a digit counts as a full-width digit.
bool CSegGraph::SplitAtoms(std::string_view sentence) {
  m_nAtomCount = 0;
  m_szAtoms[0][0] = '\0';
  m_nAtomLength[0] = 0;
  size_t p = 0;
  if (sentence.substr(0, kStartMarker.size()) == kStartMarker) {
    AddAtom(kStartMarker, kClassStartMarker);
    p = kStartMarker.size();
  }
  size_t runStart = p;
  while (p < sentence.size()) {
    if (m_nAtomCount >= kMaxAtoms - 2) {
      // Room is left for the end marker and the empty slot only.
      if (sentence.size() >= kEndMarker.size() && sentence.substr(sentence.size() - kEndMarker.size()) == kEndMarker)
        AddAtom(kEndMarker, kClassEndMarker);
      break;
    }
    if (runStart == p && sentence.substr(p, kEndMarker.size()) == kEndMarker) {
      AddAtom(kEndMarker, kClassEndMarker);
      p += kEndMarker.size();
      runStart = p;
      continue;
    }
    int charClass = IsPeriodBeforeDigit(sentence, p) ? kClassFullDigit : GetCharClassAt(sentence, p);
    p += CharLengthAt(sentence, p);
    bool single = charClass == kClassDelimiter || charClass == kClassChinese || charClass == kClassRow2 ||
                  charClass == kClassOtherTwoByte;
    bool full = p - runStart + CharLengthAt(sentence, p) > static_cast<size_t>(kMaxWordBytes - 1);
    if (single || full || p >= sentence.size() || GetCharClassAt(sentence, p) != charClass) {
      AddAtom(sentence.substr(runStart, p - runStart), charClass);
      runStart = p;
    }
  }
  return true;
}

// The atom's own cell: Chinese characters as they are, numbers and strings as
// class words, delimiters and markers valued like a sentence count.
void CSegGraph::AddAtomCell(int i) {
  std::string_view atom = Atom(i);
  uint32_t row = static_cast<uint32_t>(i);
  switch (m_nAtomType[i]) {
    case kClassChinese:
      m_wordNet.Set(row, row + 1, 0, 0, m_szAtoms[i]);
      break;
    case kClassAscii:
      if (CountCharsInSet(kNumberAsciiChars, atom) == static_cast<int>(atom.size()))
        m_wordNet.Set(row, row + 1, 0, -kTagNumber, kNumberWord.data());
      else
        m_wordNet.Set(row, row + 1, 0, -kTagString, kStringWord.data());
      break;
    case kClassDelimiter:
      m_wordNet.Set(row, row + 1, kMarkerValue, kTagPunctuation, m_szAtoms[i]);
      break;
    case kClassFullLetter:
      m_wordNet.Set(row, row + 1, 0, -kTagString, kStringWord.data());
      break;
    case kClassFullDigit:
    case kClassRow2:
      m_wordNet.Set(row, row + 1, 0, -kTagNumber, kNumberWord.data());
      break;
    default:
      m_wordNet.Set(row, row + 1, kMarkerValue, m_nAtomType[i], m_szAtoms[i]);
      break;
  }
}

// After a number, a two-character word of 年 or 月 followed by one of
// 末内中底前间初 is not taken from the dictionary ("三年底" is 三年/底).
bool CSegGraph::IsDateSuffixAfterNumber(int i, std::string_view text) const {
  if (text.size() != 4 || i < 1) return false;
  std::string_view first = text.substr(0, 2);
  if ((first != kYear && first != kMonth) || !kDateSuffixes.Contains(text.substr(2, 2))) return false;
  std::string_view before = Atom(i - 1);
  return IsNumberText(before) || IsChineseNumberText(before);
}

// Whether some dictionary word begins with `text` (whose words begin with
// it are `range`), and whether `text` is one: then `frequency` is the sum of
// its entries' frequencies and `tag` their tag when it has only one.
bool CSegGraph::LookUpText(const CDictionary& core, std::string_view text, const CDictionary::PrefixRange& range,
                           bool& bWord, double& frequency, int& tag) const {
  frequency = 0;
  tag = 0;
  if (text.empty() || text.back() != ' ') {
    const std::span<const DictWord> entries = core.ExactEntries(range);
    bWord = !entries.empty();
    for (const DictWord& entry : entries) frequency += entry.nFrequency;
    if (entries.size() == 1) tag = entries[0].nTag;
    return range.nFirst < range.nEnd;
  }
  // The dictionary looks a text up without its trailing blanks, but the word
  // it finds must equal the text as it stands.
  std::string found;
  int foundTag = 0;
  if (!core.GetFirstWithPrefix(text, found, foundTag)) return false;
  bWord = found == text;
  if (bWord) {
    const std::span<const DictWord> entries = core.FindEntries(text);
    for (const DictWord& entry : entries) frequency += entry.nFrequency;
    if (entries.size() == 1) tag = entries[0].nTag;
  }
  return true;
}

// Extends the text from atom i while some dictionary word begins with it;
// every extension that is itself a word gets a cell carrying the sum of the
// word's frequencies and its tag when it has exactly one. The range of the
// words that begin with the text narrows as the text grows, so each step
// searches only among them.
void CSegGraph::ScanWordsFrom(int i, const CDictionary& core) {
  char text[kMaxWordBytes];
  size_t length = static_cast<size_t>(m_nAtomLength[i]);
  std::memcpy(text, m_szAtoms[i], length + 1);
  int j = i + 1;
  if (Atom(i) == kMonth && i + 1 < m_nAtomCount && Atom(i + 1) == kPortion) j = i + 2;
  CDictionary::PrefixRange range;
  if (!core.FindPrefix(Atom(i), range)) return;
  bool bWord = false;
  double frequency = 0;
  int tag = 0;
  while (j <= m_nAtomCount && LookUpText(core, std::string_view(text, length), range, bWord, frequency, tag)) {
    if (bWord) {
      if (IsDateSuffixAfterNumber(i, std::string_view(text, length))) return;
      m_wordNet.Set(static_cast<uint32_t>(i), static_cast<uint32_t>(j), frequency, tag, text);
    }
    std::string_view next = Atom(j);
    if (length + next.size() >= static_cast<size_t>(kMaxWordBytes)) return;
    std::memcpy(text + length, next.data(), next.size() + 1);
    length += next.size();
    core.NarrowPrefix(range, next);
    ++j;
  }
}

// Every atom's own cell comes before the dictionary cells of its row, as if
// all atom cells were set first; setting row after row appends every cell to
// the end of the row-first list.
bool CSegGraph::BuildWordNet(std::string_view sentence, const CDictionary& core) {
  m_wordNet.Clear();
  SplitAtoms(sentence);
  for (int i = 0; i < m_nAtomCount; ++i) {
    AddAtomCell(i);
    ScanWordsFrom(i, core);
  }
  return true;
}
