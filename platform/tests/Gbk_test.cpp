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

TEST(Gbk, LossyDecodingReplacesOnlyTheBadBytes) {
  // 0xFF is no GBK byte; a lead byte at the end has no second byte.
  EXPECT_EQ(gbk::ToUtf8Lossy("a\xFF\xD1\xB5z\xD1"), "a\xEF\xBF\xBD训z\xEF\xBF\xBD");
  EXPECT_EQ(gbk::ToUtf8Lossy("\xD6\xD0\xCE\xC4"), "中文");
  EXPECT_EQ(gbk::ToUtf8Lossy(""), "");
}
