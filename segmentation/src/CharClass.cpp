/*
 * Classifies GBK characters and tests whole texts against the shapes of numbers, full-width
 * letters and Chinese text. GetCharClass needs a character's first byte, and its second only in
 * row 0xA3. The text tests step through a string with CharLengthAt, which counts a byte below 0x80
 * or a lead byte in the last position as one byte. CCharSet keeps one bit per two-byte code and is
 * built to agree with FindAligned, which accepts a match only at an even offset of the set.
 */
#include "segmentation/CharClass.h"

#include <cstring>

#include "platform/TextScanner.h"

namespace {

// The ASCII characters that count as delimiters: " ! , . ? ( ) [ ] { } + =
constexpr std::string_view kAsciiDelimiters = "\"!,.?()[]{}+=";

// Signs: ± + — - ＋ (matched character by character: the set mixes one- and
// two-byte characters, so an aligned search of the whole string would miss —).
constexpr std::string_view kSigns[] = {"\xa1\xc0", "+", "\xa1\xaa", "-", "\xa3\xab"};
// Two-byte decimal separators: ∶ · ． ／
const CCharSet kDecimalSeparators("\xa1\xc3\xa1\xa4\xa3\xae\xa3\xaf");
// Magnitude and percent suffixes: 百千万亿佰仟％‰
const CCharSet kNumberSuffixes("\xb0\xd9\xc7\xa7\xcd\xf2\xd2\xda\xb0\xdb\xc7\xaa\xa3\xa5\xa1\xeb");
// Chinese numerals: 零○一二两三四五六七八九十廿百千万亿壹贰叁肆伍陆柒捌玖拾佰仟∶·．／点
const CCharSet kChineseNumerals(
    "\xc1\xe3\xa1\xf0\xd2\xbb\xb6\xfe\xc1\xbd\xc8\xfd\xcb\xc4\xce\xe5\xc1\xf9\xc6\xdf\xb0\xcb\xbe\xc5"
    "\xca\xae\xd8\xa5\xb0\xd9\xc7\xa7\xcd\xf2\xd2\xda\xd2\xbc\xb7\xa1\xc8\xfe\xcb\xc1\xce\xe9\xc2\xbd"
    "\xc6\xe2\xb0\xc6\xbe\xc1\xca\xb0\xb0\xdb\xc7\xaa\xa1\xc3\xa1\xa4\xa3\xae\xa3\xaf\xb5\xe3");
// Characters allowed first in a Chinese number: 几数第上成
const CCharSet kChineseNumberHeads("\xbc\xb8\xca\xfd\xb5\xda\xc9\xcf\xb3\xc9");
// The fraction word 分之.
constexpr std::string_view kFractionWord = "\xb7\xd6\xd6\xae";

// A position past the end reads as 0, which GetCharClass classes as a delimiter and which no digit
// test accepts, so lookahead needs no bounds check.
unsigned char ByteAt(std::string_view s, size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

std::string_view CharAt(std::string_view s, size_t i) { return s.substr(i, CharLengthAt(s, i)); }

// Row 0xA3 holds the full-width digits 0 to 9 at second bytes 0xB0 to 0xB9.
bool IsFullWidthDigitAt(std::string_view s, size_t i) {
  return ByteAt(s, i) == 0xA3 && ByteAt(s, i + 1) >= 0xB0 && ByteAt(s, i + 1) <= 0xB9;
}

bool IsSign(std::string_view ch) {
  for (std::string_view sign : kSigns) {
    if (ch == sign) return true;
  }
  return false;
}

bool IsDecimalSeparator(std::string_view ch) {
  // A one-byte character is a separator only as '.' or '/'; a two-byte one is looked up in the
  // set.
  if (ch.size() == 1) return ch[0] == '.' || ch[0] == '/';
  return kDecimalSeparators.Contains(ch);
}

bool IsNumberSuffix(std::string_view ch) {
  if (ch.size() == 1) return ch[0] == '%';
  return kNumberSuffixes.Contains(ch);
}

size_t SkipFullWidthDigits(std::string_view s, size_t i) {
  while (IsFullWidthDigitAt(s, i)) i += 2;
  return i;
}

size_t SkipAsciiDigits(std::string_view s, size_t i) {
  while (i < s.size() && c_locale::IsDigit(s[i])) ++i;
  return i;
}

}  // namespace

int GetCharClass(unsigned char b0, unsigned char b1) {
  if (b0 < 0x80) {
    // A NUL byte is a delimiter, so the end of a C string closes a run.
    if (b0 == 0 || kAsciiDelimiters.find(static_cast<char>(b0)) != std::string_view::npos) return kClassDelimiter;
    return kClassAscii;
  }
  if (b0 == 0xA1) return kClassDelimiter;
  // In row 0xA3, second bytes 0xC1 to 0xDA and 0xE1 to 0xFA are full-width letters; every other
  // code of the row is a delimiter.
  if (b0 == 0xA3) {
    if (b1 >= 0xB0 && b1 <= 0xB9) return kClassFullDigit;
    if ((b1 >= 0xC1 && b1 <= 0xDA) || (b1 >= 0xE1 && b1 <= 0xFA)) return kClassFullLetter;
    return kClassDelimiter;
  }
  if (b0 >= 0xB0 && b0 <= 0xF7) return kClassChinese;
  if (b0 == 0xA2) return kClassRow2;
  return kClassOtherTwoByte;
}

int GetCharClass(const char* p) {
  unsigned char b0 = static_cast<unsigned char>(p[0]);
  // p[1] is read only for row 0xA3, the one row whose class depends on it.
  unsigned char b1 = b0 == 0xA3 ? static_cast<unsigned char>(p[1]) : 0;
  return GetCharClass(b0, b1);
}

int GetCharClassAt(std::string_view s, size_t i) { return GetCharClass(ByteAt(s, i), ByteAt(s, i + 1)); }

size_t CharLengthAt(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  // A lead byte in the last position counts as one byte, so a scan never steps past the end.
  if (static_cast<unsigned char>(s[i]) < 0x80 || i + 1 >= s.size()) return 1;
  return 2;
}

// A pair at an even offset is a member when its first occurrence in the set
// lies at an even offset too: exactly the pairs that FindAligned finds.
CCharSet::CCharSet(std::string_view set) {
  // Only pairs at even offsets are taken, and a trailing odd byte is ignored.
  for (size_t k = 0; k + 2 <= set.size(); k += 2) {
    const std::string_view ch = set.substr(k, 2);
    if (FindAligned(set, ch) != nullptr)
      m_members.set(static_cast<unsigned char>(ch[0]) << 8 | static_cast<unsigned char>(ch[1]));
  }
}

const char* FindAligned(std::string_view set, std::string_view ch) {
  size_t at = set.find(ch);
  // A first match at an odd offset spans the halves of two characters and counts as absent, even
  // when the pair also occurs aligned further on.
  if (at == std::string_view::npos || at % 2 != 0) return nullptr;
  return set.data() + at;
}

bool IsChineseText(std::string_view s) {
  size_t i = 0;
  // A leftover odd byte stops the loop before s.size(), so such a text fails, while an empty text
  // passes.
  while (i + 2 <= s.size()) {
    unsigned char lead = static_cast<unsigned char>(s[i]);
    if (lead < 0xB0 || lead > 0xF7) return false;
    i += 2;
  }
  return i == s.size();
}

bool IsNumberText(std::string_view s) {
  // Text that begins with a GB2312 character is a number only as a lone
  // magnitude suffix: such a character is no sign, digit or separator.
  if (!s.empty() && static_cast<unsigned char>(s[0]) >= 0xB0 && static_cast<unsigned char>(s[0]) <= 0xF7)
    return kNumberSuffixes.Contains(s);
  size_t i = 0;
  // Traced for "＋１２．５％": the sign moves i to 2, the digits to 6, "．" and "５" to 10, and the suffix
  // "％" to 12, which is the size, so the text is a number. Full-width digits may be followed by
  // ASCII digits.
  if (!s.empty() && IsSign(CharAt(s, 0))) i += CharLengthAt(s, 0);
  i = SkipFullWidthDigits(s, i);
  // An empty text, or a bare sign, counts as a number.
  if (i >= s.size()) return true;
  if (IsDecimalSeparator(CharAt(s, i))) i = SkipFullWidthDigits(s, i + CharLengthAt(s, i));
  i = SkipAsciiDigits(s, i);
  if (i >= s.size()) return true;
  if (IsDecimalSeparator(CharAt(s, i))) {
    i = SkipAsciiDigits(s, i + CharLengthAt(s, i));
    if (i >= s.size()) return true;
  }
  if (IsNumberSuffix(CharAt(s, i))) i += CharLengthAt(s, i);
  return i >= s.size();
}

bool IsFullWidthLetterText(std::string_view s) {
  for (size_t i = 0; i < s.size(); i += 2) {
    // A trailing lone lead byte fails; an empty text passes.
    if (GetCharClassAt(s, i) != kClassFullLetter || i + 1 >= s.size()) return false;
  }
  return true;
}

bool IsChineseNumberText(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    // 分之 may stand anywhere. For 三分之一, 三 is a numeral, 分之 is skipped and 一 is a numeral, so the
    // text passes.
    if (s.substr(i, 4) == kFractionWord) {
      i += 4;
      continue;
    }
    if (i + 2 > s.size()) return false;
    std::string_view ch = s.substr(i, 2);
    bool numeral = kChineseNumerals.Contains(ch);
    // Heads such as 第 are allowed only as the first character.
    bool head = i == 0 && kChineseNumberHeads.Contains(ch);
    if (!numeral && !head) return false;
    i += 2;
  }
  return true;
}

int CountCharsInSet(std::string_view set, std::string_view s) {
  int count = 0;
  for (size_t i = 0; i < s.size();) {
    size_t length = CharLengthAt(s, i);
    if (length == 2) {
      // Two-byte characters must match aligned, while a single byte is searched anywhere in the
      // set.
      if (FindAligned(set, s.substr(i, 2)) != nullptr) ++count;
    } else if (set.find(s[i]) != std::string_view::npos) {
      ++count;
    }
    i += length;
  }
  return count;
}

// Binary search over ascending values. It returns the index of a match (on duplicates, whichever
// one the halving reaches first), or -1 when the value is absent or count <= 0.
int FindSortedInt(const int* values, int count, int value) {
  int lo = 0;
  int hi = count - 1;
  while (lo <= hi) {
    // lo + (hi - lo) / 2 avoids the overflow that lo + hi could cause.
    int mid = lo + (hi - lo) / 2;
    if (values[mid] == value) return mid;
    if (values[mid] < value) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return -1;
}
