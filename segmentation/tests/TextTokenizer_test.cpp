#include "segmentation/TextTokenizer.h"

#include "SegTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every token of the GBK `text`, empty ones included, as the caller's loop
// would cut them: until the byte at the position is the NUL.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  char token[kTokenBufferSize];
  size_t pos = 0;
  for (size_t guard = 0; guard <= text.size() + 1; ++guard) {
    size_t before = pos;
    size_t length = CutToken(text.c_str(), pos, token);
    EXPECT_EQ(length, strlen(token));
    EXPECT_TRUE(pos > before || length > 0 || text[pos] == '\0') << "no progress at " << before;
    tokens.emplace_back(token, length);
    if (text[pos] == '\0') return tokens;
  }
  ADD_FAILURE() << "the tokeniser does not reach the end";
  return tokens;
}

std::string Joined(const std::vector<std::string>& tokens) {
  std::string text;
  for (size_t i = 0; i < tokens.size(); ++i) text += (i == 0 ? "" : "|") + U(tokens[i]);
  return text;
}

TEST(TextTokenizerTest, CutsTokens) {
  struct Case {
    std::string text;  // GBK
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"   \r\n", ""},
      {"ab,", "ab"},
      {"abc def", "abc|def"},
      {"ab12 x", "ab12|x"},
      {"12" + G("中"), "12|中"},
      {"a.b", "a|b"},
      {",ab", "|ab"},
      {"a\tb", "a\tb"},
      {G("中") + "\r\n" + G("国"), "中国"},
      {G("中 国人"), "中国人"},
      {G("中的国"), "中|国"},
      {G("中，国"), "中|国"},
      {G("中１国"), "中|国"},
      {G("中Ａ国"), "中|国"},
      {G("中") + "a", "中|a"},
      {G("中") + "." + G("国"), "中|国"},
      {G("　中　国"), "中国"},
      {G("中") + "\xa8\x40" + G("国"), "中|国"},  // a GBK symbol with a low second byte
      {G("中") + "\x81\x30" + G("国"), "中国"},  // a character with a low second byte is dropped
      {G("中") + "\x81\x80" + G("国"), "中亐国"},  // a GBK extension character
      {G("中国") + "\xb0", "中国"},             // a lone lead byte at the end
      {"\xb0", ""},
      {"ab" + G("中"), "ab|中"},
  };
  for (const Case& c : cases) EXPECT_EQ(Joined(Tokens(c.text)), c.expected) << U(c.text);
}

TEST(TextTokenizerTest, OverlongRunsAreCutIntoFullTokens) {
  std::string chinese;
  for (int i = 0; i < 100000; ++i) chinese += "\xb0\xa1";
  std::vector<std::string> tokens = Tokens(chinese);
  ASSERT_EQ(tokens.size(), (chinese.size() + kMaxChineseTokenBytes - 1) / kMaxChineseTokenBytes);
  EXPECT_EQ(tokens[0].size(), kMaxChineseTokenBytes);
  std::string joined;
  for (const std::string& t : tokens) joined += t;
  EXPECT_EQ(joined, chinese);

  std::string ascii(100000, 'x');
  tokens = Tokens(ascii);
  EXPECT_EQ(tokens[0].size(), kMaxAsciiTokenBytes);
  joined.clear();
  for (const std::string& t : tokens) joined += t;
  EXPECT_EQ(joined, ascii);
}

TEST(TextTokenizerTest, StaysAtTheEnd) {
  char token[kTokenBufferSize];
  size_t pos = 3;
  EXPECT_EQ(CutToken("ab ", pos, token), 0u);
  EXPECT_EQ(pos, 3u);
  EXPECT_EQ(CutToken("ab ", pos, token), 0u);
  EXPECT_EQ(pos, 3u);
}

}  // namespace
