#include "uikit/GbkText.h"

#include <gtest/gtest.h>

using uikit::FromGbk;
using uikit::ToGbk;

TEST(GbkText, ChineseRoundTrip) {
  const std::string gbk = "\xD1\xB5\xC1\xB7\xCE\xC4\xB1\xBE";  // 训练文本
  EXPECT_EQ(FromGbk(gbk), QString::fromUtf8("训练文本"));
  EXPECT_EQ(ToGbk(QString::fromUtf8("训练文本")), gbk);
  EXPECT_EQ(ToGbk(QString::fromUtf8("a/b c")), std::string("a/b c"));
}

TEST(GbkText, BadBytesShowAsReplacementAndKeepTheRest) {
  // 0xFF is no GBK byte; a lead byte at the end has no second byte.
  const QString shown = FromGbk(std::string("a\xFF\xD1\xB5z\xD1"));
  EXPECT_EQ(shown, QString::fromUtf8("a\xEF\xBF\xBD训z\xEF\xBF\xBD"));
}

TEST(GbkText, CharacterOutsideGbkCannotBeConverted) {
  EXPECT_FALSE(ToGbk(QString::fromUtf8("\xF0\x9F\x98\x80")).has_value());  // an emoji
}
