/*
 * Checks the gbk conversions: ToUtf8 and FromUtf8 give an empty optional for any byte they cannot
 * convert, ToUtf8Lossy puts the replacement character in place of each bad byte, and
 * CannotBeGbkText calls bytes GBK-impossible only on positive evidence.
 */
#include "platform/Gbk.h"

#include <gtest/gtest.h>

TEST(Gbk, RoundTripsChineseText) {
  const std::string gbkText = "\xD6\xD0\xCE\xC4 abc";  // 中文 abc
  auto utf8 = gbk::ToUtf8(gbkText);
  ASSERT_TRUE(utf8);
  EXPECT_EQ(*utf8, "中文 abc");
  auto back = gbk::FromUtf8(*utf8);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, gbkText);
}

TEST(Gbk, RejectsWhatCannotBeConverted) {
  EXPECT_FALSE(gbk::ToUtf8("\xD6"));               // a lone lead byte
  EXPECT_FALSE(gbk::FromUtf8("\xF0\x9F\x98\x80"));  // an emoji has no GBK form
  EXPECT_FALSE(gbk::FromUtf8("\xC3"));              // truncated UTF-8
  EXPECT_EQ(gbk::ToUtf8(""), std::string());
}

// 0xFF costs one replacement without swallowing the valid pair D1 B5 after it, and the trailing D1
// costs a second.
TEST(Gbk, LossyDecodingReplacesOnlyTheBadBytes) {
  // 0xFF is no GBK byte; a lead byte at the end has no second byte.
  EXPECT_EQ(gbk::ToUtf8Lossy("a\xFF\xD1\xB5z\xD1"), "a\xEF\xBF\xBD训z\xEF\xBF\xBD");
  EXPECT_EQ(gbk::ToUtf8Lossy("\xD6\xD0\xCE\xC4"), "中文");
  EXPECT_EQ(gbk::ToUtf8Lossy(""), "");
}

// True only for a NUL byte, a UTF-8 byte-order mark, or strict UTF-8 that holds a three- or
// four-byte character. Malformed or cut bytes stay false, and so does UTF-8 with only two-byte
// characters, since GBK pairs can read the same way.
TEST(Gbk, TellsBytesThatCannotBeGbkText) {
  const std::string gbkText = "\xD6\xD0\xCE\xC4\xCE\xC4\xB1\xBE abc\r\n";  // 中文文本 abc
  const struct {
    const char* what;
    std::string bytes;
    bool bCannot;
  } cases[] = {
      {"GBK text", gbkText, false},
      {"ASCII", "plain words 123\r\n", false},
      {"empty", "", false},
      {"a stray 0x80 (a character of code page 936)", "\xD6\xD0\x80\xCE\xC4", false},
      {"a last character cut in two", gbkText + "\xD6", false},
      {"bytes GBK has not", "\xD6\xD0\xFF\xFE\xCE\xC4", false},
      {"a NUL byte", gbkText + std::string(1, '\0') + "abc", true},
      {"UTF-8 with a byte-order mark", std::string("\xEF\xBB\xBF") + "abc", true},
      {"UTF-8 Chinese text", "中文文本，一段话。\n", true},
      {"UTF-8 Chinese of one character", "中", true},
      {"UTF-8 of two-byte characters only", "caf\xC3\xA9", false},
      {"GBK of two characters that read as two-byte UTF-8", "\xCA\xAF\xCD\xB7", false},  // 石头
      {"UTF-8 cut in its last character", std::string("中文").substr(0, 5), false},
      {"an overlong form is no strict UTF-8", "\xC0\xAF\xC1\xBF", false},
      {"a surrogate is no strict UTF-8", "\xED\xA0\x80", false},
      {"beyond U+10FFFF is no strict UTF-8", "\xF4\x90\x80\x80", false},
      {"a four-byte character", "\xF0\x9F\x98\x80", true},
  };
  for (const auto& c : cases) EXPECT_EQ(gbk::CannotBeGbkText(c.bytes), c.bCannot) << c.what;
}
