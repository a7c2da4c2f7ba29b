/*
 * Tests the character-class functions on GBK byte strings. Single characters go through both the
 * C-string and the offset entry points. The whole-text predicates cover numbers, Chinese numbers,
 * Chinese text and full-width letters. The tests end with the two-byte aligned search and count,
 * and the sorted integer search.
 */
#include "segmentation/CharClass.h"

#include "SegTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One character's bytes, and the class that both lookup functions must give it.
struct ClassCase {
  std::string bytes;
  int expected;
};

TEST(CharClassTest, ClassesOfCharacters) {
  // Tab and '#' are classed as ASCII while '.', '"' and '=' are delimiters, and the empty string
  // is a delimiter too.
  const std::vector<ClassCase> cases = {
      {"\xa1\xa3", kClassDelimiter},     // 。
      {"\xa3\xb3", kClassFullDigit},     // ３
      {"\xa3\xda", kClassFullLetter},    // Ｚ
      {"\xa3\xfa", kClassFullLetter},    // ｚ
      {"\xa3\xc1", kClassFullLetter},    // Ａ
      {"\xa3\xab", kClassDelimiter},     // ＋
      {"\x81\x40", kClassOtherTwoByte},  // GBK extension
      {"\xa2\xb1", kClassRow2},          // ⒈
      {"\xb0\xa1", kClassChinese},       // 啊
      {"\xf7\xfe", kClassChinese},       // last level-2 character
      {"\xf8\xa1", kClassOtherTwoByte},
      {"a", kClassAscii},
      {"7", kClassAscii},
      {"\t", kClassAscii},
      {".", kClassDelimiter},
      {"\"", kClassDelimiter},
      {"=", kClassDelimiter},
      {"#", kClassAscii},
      {"", kClassDelimiter},
  };
  for (const ClassCase& c : cases) {
    EXPECT_EQ(GetCharClass(c.bytes.c_str()), c.expected) << U(c.bytes);
    EXPECT_EQ(GetCharClassAt(c.bytes, 0), c.expected) << U(c.bytes);
  }
  // A lone A3 lead at the end of a string reads a NUL second byte.
  EXPECT_EQ(GetCharClassAt("\xa3", 0), kClassDelimiter);
}

struct TextCase {
  std::string text;  // GBK
  bool expected;
};

// Order matters: full-width digits followed by ASCII digits pass, and ASCII followed by full-width
// fail. A single point and a trailing point pass; two points fail.
TEST(CharClassTest, NumberText) {
  const std::vector<TextCase> cases = {
      {G("１２"), true},
      {"3.14", true},
      {G("１．５"), true},
      {"50%", true},
      {"12" + G("万"), true},
      {"+", true},
      {"", true},
      {G("—") + "12", true},
      {G("±") + "1", true},
      {G("１２") + "34", true},
      {".", true},
      {G("．"), true},
      {"3.", true},
      {"34" + G("１２"), false},
      {G("－") + "1", false},
      {"1a", false},
      {G("三"), false},
      {"1.2.3", false},
  };
  for (const TextCase& c : cases) EXPECT_EQ(IsNumberText(c.text), c.expected) << U(c.text);
}

// Empty text passes; ASCII digits and a dangling lead byte fail.
TEST(CharClassTest, ChineseNumberText) {
  const std::vector<TextCase> cases = {
      {G("三百"), true},
      {G("第一"), true},
      {G("三分之一"), true},
      {G("几"), true},
      {"", true},
      {G("一第"), false},
      {G("三个"), false},
      {G("点"), true},
      {"12", false},
      {G("三") + "\xc8", false},  // a lead byte without its second byte
  };
  for (const TextCase& c : cases) EXPECT_EQ(IsChineseNumberText(c.text), c.expected) << U(c.text);
}

// Empty text passes both predicates; a trailing lead byte without its pair fails them.
TEST(CharClassTest, ChineseAndLetterText) {
  EXPECT_TRUE(IsChineseText(G("中国")));
  EXPECT_TRUE(IsChineseText(""));
  EXPECT_FALSE(IsChineseText(G("中国") + "\xb0"));  // odd length
  EXPECT_FALSE(IsChineseText(G("中，")));
  EXPECT_FALSE(IsChineseText("ab"));
  EXPECT_TRUE(IsFullWidthLetterText(G("ＡＢｃ")));
  EXPECT_TRUE(IsFullWidthLetterText(""));
  EXPECT_FALSE(IsFullWidthLetterText(G("Ａ１")));
  EXPECT_FALSE(IsFullWidthLetterText(G("Ａ") + "\xa3"));
}

TEST(CharClassTest, AlignedSearchAndCounting) {
  const std::string set = G("月日");
  // The result points into the set, at its second character's two bytes, not into the sought
  // string.
  EXPECT_EQ(FindAligned(set, G("日")), set.data() + 2);
  // "月日" is D4 C2 C8 D5; C2 C8 occurs only across the two characters.
  EXPECT_EQ(FindAligned(set, "\xc2\xc8"), nullptr);
  EXPECT_EQ(FindAligned(set, G("年")), nullptr);
  // Each character of the second argument found in the set is counted, repeats included. With an
  // ASCII set single bytes are the characters, so "+12x" gives 3.
  EXPECT_EQ(CountCharsInSet(set, G("日本")), 1);
  EXPECT_EQ(CountCharsInSet(set, "\xc2\xc8"), 0);
  EXPECT_EQ(CountCharsInSet(set, G("月月日")), 3);
  EXPECT_EQ(CountCharsInSet("+-12", "+12x"), 3);
}

TEST(CharClassTest, SortedIntSearch) {
  const int values[] = {2, 5, 9, 14, 20};
  EXPECT_EQ(FindSortedInt(values, 5, 2), 0);
  EXPECT_EQ(FindSortedInt(values, 5, 14), 3);
  EXPECT_EQ(FindSortedInt(values, 5, 20), 4);
  EXPECT_EQ(FindSortedInt(values, 5, 7), -1);
  EXPECT_EQ(FindSortedInt(values, 5, 21), -1);
  // A count of zero finds nothing even though 2 is the first value, so only the given count of
  // values is searched.
  EXPECT_EQ(FindSortedInt(values, 0, 2), -1);
}

}  // namespace
