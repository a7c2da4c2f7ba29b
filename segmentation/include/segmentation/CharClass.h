#pragma once
// Character classes of GBK text and the tests over whole strings that the
// segmenter's classes share. A character is one byte when its first byte is
// below 0x80 and two bytes otherwise; a lead byte that is the last byte of a
// string is taken as a one-byte character.

#include <bitset>
#include <string_view>

// Classes returned by GetCharClass (1 and 4 are given to the sentence markers
// by the atom splitter, never by GetCharClass).
enum : int {
  kClassStartMarker = 1,
  kClassEndMarker = 4,
  kClassAscii = 5,          // ASCII letter, digit, other symbol, control byte
  kClassDelimiter = 6,      // punctuation and symbols, the NUL byte
  kClassChinese = 7,        // GB2312 Chinese character (lead B0..F7)
  kClassFullLetter = 8,     // full-width Latin letter
  kClassFullDigit = 9,      // full-width digit
  kClassRow2 = 10,          // GB2312 row 2: numbered and Roman-numeral forms
  kClassOtherTwoByte = 17,  // any other two-byte character
};

// Returns the class of the character whose first byte is `b0` and second byte
// `b1` (b1 is only read for lead A3; pass 0 when there is none).
int GetCharClass(unsigned char b0, unsigned char b1);

// Returns the class of the character at `p`, which must point into a
// NUL-terminated string (an empty string is of class 6).
int GetCharClass(const char* p);

// Returns the class of the character at byte `i` of `s`; at or past the end
// the class of the NUL byte (6).
int GetCharClassAt(std::string_view s, size_t i);

// Returns the byte length of the character at byte `i` of `s`: 0 at the end,
// 1 below 0x80 or for a lead byte that ends `s`, 2 otherwise.
size_t CharLengthAt(std::string_view s, size_t i);

// Returns a pointer to the first occurrence of `ch` in `set`, or null when
// there is none or it starts at an odd byte offset (a match across the
// boundary of two characters).
const char* FindAligned(std::string_view set, std::string_view ch);

// The two-byte characters that FindAligned finds in a fixed set, looked up
// in one step: for the sets that every word is tested against.
class CCharSet {
 public:
  explicit CCharSet(std::string_view set);

  // True exactly when FindAligned(set, ch) finds `ch`, for `ch` of two bytes;
  // false for any other length.
  bool Contains(std::string_view ch) const {
    return ch.size() == 2 && m_members[static_cast<unsigned char>(ch[0]) << 8 | static_cast<unsigned char>(ch[1])];
  }

 private:
  std::bitset<65536> m_members;  // by first byte * 256 + second byte
};

// True when `s` has even length and every two-byte step starts with a byte in
// B0..F7; the empty string is true.
bool IsChineseText(std::string_view s);

// True when `s` is a number: an optional sign, full-width digits, an optional
// decimal separator and full-width digits, ASCII digits, an optional decimal
// separator and ASCII digits, an optional magnitude or percent suffix. Every
// part may be missing, so the empty string, a lone sign and a lone separator
// are numbers too.
bool IsNumberText(std::string_view s);

// True when every character of `s` is a full-width Latin letter; the empty
// string is true.
bool IsFullWidthLetterText(std::string_view s);

// True when `s` is a Chinese number: Chinese numerals and "分之" throughout,
// one of "几数第上成" allowed as the first character; the empty string is true.
bool IsChineseNumberText(std::string_view s);

// Returns how many characters of `s` belong to `set`: a two-byte character
// when FindAligned finds it, a one-byte character when its byte occurs in set.
int CountCharsInSet(std::string_view set, std::string_view s);

// Returns the index of `value` in the ascending array `values` of `count`
// entries, or -1 when it is absent.
int FindSortedInt(const int* values, int count, int value);
