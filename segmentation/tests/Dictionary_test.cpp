/*
 * Checks CDictionary against images written by CDctWriter: how SplitKey files a word into a block
 * and key, the lookups by word, tag and prefix, Release, and how Load treats good and malformed
 * files. Most tests build their dictionary from text lines with LoadLines, which converts each
 * word to GBK, builds the image and feeds it to Load through a temporary file. A failed Load must
 * leave the dictionary released, so each malformed case first loads 中 and then checks that it is
 * gone.
 */
#include "segmentation/Dictionary.h"

#include "SegTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Every block writes its count even when it is empty, so this is the size of an image without
// entries; each entry adds a 12-byte header plus its key.
constexpr size_t kEmptyImageBytes = 27072;  // 6768 block counts of 4 bytes

// 和 and 打 carry two tags each to test the tag order, and 中, 中国, 中国人 form a chain of prefixes.
const char* const kFixture = R"(
中 n 100
中国 ns 300
中国人 n 50
和 c 400
和 p 200
打 v 30
打 q 70
， w 900
。 w 800
一 m 120
)";

class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(LoadLines(m_dict, kFixture)); }
  CDictionary m_dict;
};

TEST(DictionaryImageTest, GoldenSizesOfSmallDictionaries) {
  CDctWriter empty;
  EXPECT_EQ(empty.Image().size(), kEmptyImageBytes);

  CDctWriter one;
  // 啊 is the first character of block 0 and has an empty key, so the image grows by one 12-byte
  // header, read back as count 1, frequency 5, key length 0 and tag 25856 ('e' × 256).
  ASSERT_TRUE(one.Add(G("啊"), TagCode("e"), 5));
  std::string image = one.Image();
  ASSERT_EQ(image.size(), kEmptyImageBytes + 12);
  std::string expected;
  for (int32_t v : {1, 5, 0, 25856}) CDctWriter::AppendInt(expected, v);
  EXPECT_EQ(image.substr(0, 16), expected);

  CDictionary dict;
  ASSERT_TRUE(LoadImage(dict, image));
  EXPECT_TRUE(dict.HasWord(G("啊"), 25856));
  EXPECT_EQ(dict.Block(0).nCount, 1);
}

TEST(DictionaryImageTest, BlocksOfWords) {
  struct Case {
    std::string word;  // GBK
    bool has;
    int block;
    std::string key;   // GBK
  };
  // The block of a two-byte character is (lead − 0xB0) × 94 + (second − 0xA1): 中 (D6 D0) gives 38
  // × 94 + 47 = 3619, and F7 FE gives the last block, 6767. The key is the rest of the word with
  // trailing blanks dropped, while words filed in the delimiter block keep the whole word as key.
  const std::vector<Case> cases = {
      {G("啊"), true, 0, ""},
      {G("中国"), true, (0xD6 - 0xB0) * 94 + (0xD0 - 0xA1), G("国")},
      {"\xf7\xfe", true, 6767, ""},
      {G("，") + "x", true, CDictionary::kDelimiterBlock, G("，") + "x"},
      {"(", true, CDictionary::kDelimiterBlock, "("},
      {G("中国") + "  ", true, (0xD6 - 0xB0) * 94 + (0xD0 - 0xA1), G("国")},
      {" " + G("中国"), false, 0, ""},
      {"   ", false, 0, ""},
      {"", false, 0, ""},
      {"abc", false, 0, ""},
      {"\x81\x40", false, 0, ""},  // GBK extension lead
      {"\xb0\x40", false, 0, ""},  // second byte below A1
      {"\xb0", false, 0, ""},      // lone lead byte
      {G("１"), false, 0, ""},
  };
  for (const Case& c : cases) {
    std::string_view key;
    int block = -1;
    ASSERT_EQ(CDictionary::SplitKey(c.word, key, block), c.has) << U(c.word);
    if (!c.has) continue;
    EXPECT_EQ(block, c.block) << U(c.word);
    EXPECT_EQ(std::string(key), c.key) << U(c.word);
  }
}

// Tag -1 matches any tag, and a trailing blank is ignored but a leading one is not. GetTags clears
// both vectors when the word is absent, as the tags left by the earlier call show.
TEST_F(DictionaryTest, LooksUpWordsAndTags) {
  EXPECT_TRUE(m_dict.HasWord(G("中国"), TagCode("ns")));
  EXPECT_TRUE(m_dict.HasWord(G("中国"), -1));
  EXPECT_FALSE(m_dict.HasWord(G("中国"), TagCode("n")));
  EXPECT_FALSE(m_dict.HasWord(G("中华"), -1));
  EXPECT_TRUE(m_dict.HasWord(G("中国") + " ", -1));
  EXPECT_FALSE(m_dict.HasWord(" " + G("中国"), -1));
  EXPECT_TRUE(m_dict.HasWord(G("，"), TagCode("w")));

  std::vector<int> tags, freqs;
  ASSERT_TRUE(m_dict.GetTags(G("和"), tags, freqs));
  EXPECT_EQ(tags, (std::vector<int>{TagCode("c"), TagCode("p")}));
  EXPECT_EQ(freqs, (std::vector<int>{400, 200}));
  EXPECT_FALSE(m_dict.GetTags(G("华"), tags, freqs));
  EXPECT_TRUE(tags.empty());

  // The lowest tag first: q (0x7100) sorts before v (0x7600).
  EXPECT_EQ(m_dict.GetWordFrequency(G("打"), -1), 70);
  EXPECT_EQ(m_dict.GetWordFrequency(G("打"), TagCode("v")), 30);
  // A tag the word lacks, or a word with no block, gives frequency 0 rather than a failure.
  EXPECT_EQ(m_dict.GetWordFrequency(G("打"), TagCode("n")), 0);
  EXPECT_EQ(m_dict.GetWordFrequency("\x81\x40", -1), 0);
}

TEST_F(DictionaryTest, FindsFirstWordWithPrefix) {
  struct Case {
    std::string prefix;  // UTF-8
    bool found;
    std::string word;    // UTF-8
  };
  const std::vector<Case> cases = {
      {"中", true, "中"}, {"中国", true, "中国"}, {"中国人", true, "中国人"},
      {"中国人民", false, ""}, {"中华", false, ""}, {"华", false, ""},
      {"，", true, "，"}, {"啊", false, ""},
  };
  for (const Case& c : cases) {
    // The stale word and tag show what the call overwrites: on a miss the tag becomes -1, and on a
    // hit the pair must name an existing entry.
    std::string word = "stale";
    int tag = 7;
    ASSERT_EQ(m_dict.GetFirstWithPrefix(G(c.prefix), word, tag), c.found) << c.prefix;
    if (c.found) {
      EXPECT_EQ(U(word), c.word);
      EXPECT_TRUE(m_dict.HasWord(word, tag));
    } else {
      EXPECT_EQ(tag, -1);
    }
  }
}

TEST_F(DictionaryTest, ReleaseEmptiesAndIsHarmlessTwice) {
  EXPECT_FALSE(m_dict.IsReleased());
  m_dict.Release();
  m_dict.Release();
  EXPECT_TRUE(m_dict.IsReleased());
  EXPECT_FALSE(m_dict.HasWord(G("中国"), -1));
  std::string word;
  int tag = 0;
  EXPECT_FALSE(m_dict.GetFirstWithPrefix(G("中"), word, tag));
  // A second load replaces the content.
  ASSERT_TRUE(LoadLines(m_dict, "华 n 5"));
  EXPECT_TRUE(m_dict.HasWord(G("华"), -1));
  EXPECT_FALSE(m_dict.HasWord(G("中"), -1));
}

// Writes `value` as little-endian int32 at `offset` of `image`.
void PutInt(std::string& image, size_t offset, int32_t value) {
  std::string bytes;
  CDctWriter::AppendInt(bytes, value);
  // Overwrites exactly four bytes, so the image keeps its length and all other offsets stay valid.
  image.replace(offset, 4, bytes);
}

TEST(DictionaryLoadTest, RejectsMalformedFiles) {
  const std::string good = DctImage("啊 e 5\n阿 n 7\n");  // block 0: one entry; block 1: one entry
  // Block 0 holds its 4-byte count and one 12-byte entry with an empty key, so block 1 starts at
  // 16; offset 8 is the key length of block 0's entry and block1 + 8 that of block 1's entry.
  const size_t block1 = 4 + 12;                          // offset of block 1's count
  struct Case {
    const char* name;
    std::string image;
  };
  std::vector<Case> cases = {
      {"empty file", ""},
      {"three bytes", "\x01\x00\x00"},
      {"cut after the first count", good.substr(0, 4)},
      {"cut inside an entry header", good.substr(0, 10)},
      {"cut inside the last block counts", good.substr(0, good.size() - 1)},
  };
  std::string hugeCount = good;
  PutInt(hugeCount, 0, INT_MAX);
  cases.push_back({"count beyond the file", hugeCount});
  std::string countTooLarge = good;
  PutInt(countTooLarge, 0, 3);
  cases.push_back({"count larger than the entries", countTooLarge});
  std::string negativeLength = good;
  PutInt(negativeLength, 8, -1);
  cases.push_back({"negative key length", negativeLength});
  std::string longKey = good;
  PutInt(longKey, 8, INT_MAX);
  cases.push_back({"key length beyond the file", longKey});
  std::string keyIntoNext = good;
  PutInt(keyIntoNext, block1 + 8, 100000);
  cases.push_back({"key length past the end", keyIntoNext});

  for (const Case& c : cases) {
    CDictionary dict;
    ASSERT_TRUE(LoadLines(dict, "中 n 1"));
    EXPECT_FALSE(LoadImage(dict, c.image)) << c.name;
    EXPECT_TRUE(dict.IsReleased()) << c.name;
    EXPECT_FALSE(dict.HasWord(G("中"), -1)) << c.name;
  }
  CDictionary dict;
  EXPECT_FALSE(dict.Load(nullptr));
}

TEST(DictionaryLoadTest, AcceptsNegativeCountsAndTrailingBytes) {
  std::string image = DctImage("阿 n 7\n");
  // A negative count loads as an empty block, and bytes after the last block are ignored.
  PutInt(image, 0, -5);  // block 0: no entries
  image += "trailing bytes";
  CDictionary dict;
  ASSERT_TRUE(LoadImage(dict, image));
  EXPECT_EQ(dict.Block(0).nCount, 0);
  EXPECT_EQ(dict.GetWordFrequency(G("阿"), -1), 7);
}

TEST(DictionaryLoadTest, OneCharacterWordsComeFirstInTheirBlock) {
  CDictionary dict;
  // Entries are sorted by key within a block and 中 has the empty key, so it becomes item 0
  // although it is listed second, and GetFirstWithPrefix returns it first.
  ASSERT_TRUE(LoadLines(dict, "中国 ns 3\n中 n 1\n中间 f 2\n"));
  std::string_view key;
  int block = 0;
  ASSERT_TRUE(CDictionary::SplitKey(G("中"), key, block));
  ASSERT_EQ(dict.Block(block).nCount, 3);
  EXPECT_EQ(dict.Block(block).pItems[0].nLength, 0);
  std::string word;
  int tag = 0;
  ASSERT_TRUE(dict.GetFirstWithPrefix(G("中"), word, tag));
  EXPECT_EQ(U(word), "中");
}

}  // namespace
