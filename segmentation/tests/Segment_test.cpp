/*
 * Checks CSegment. SegmentFirstPass builds the word net of a sentence, scores paths with core and
 * bigram frequencies, and keeps one list per tied best path; SegmentSecondPass reruns the search
 * over the first pass's optimum graph. The tests compare the lists as joined text, the tags and
 * values of entries, and the optimum graph. They also cover BigramCost, IsYearText, SetWordText,
 * and inputs that are too long or random.
 */
#include "segmentation/Segment.h"

#include "SegTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The class words give the frequencies of number, time and string cells, and 的确, 确实, 实在 and 在理
// overlap inside 他说的确实在理, where the bigrams below pick one reading.
const char* const kCore = R"(
始##始 1 50000
末##末 4 50000
未##数 2 3000
未##时 2 1000
未##串 2 500
他 r 5000
说 v 3000
的 u 20000
的确 d 300
确 v 10
确实 ad 400
实 a 50
实在 ad 600
在 p 8000
在理 a 20
理 n 200
中 f 10
中国 ns 10
国人 n 10
人 n 10
年 q 300
月 n 200
点 q 40
个 q 500
桌子 n 200
上 f 3000
有 v 4000
书 n 300
成 v 800
了 u 4000
老师 n 200
)";

// Bigram keys join two words with @ and follow the chain 始##始, 他, 说, 的, 确实, 在, 理, 末##末.
const char* const kBigram = R"(
始##始@他 3 2000
他@说 3 1500
说@的 3 800
的@确实 3 50
确实@在 3 100
在@理 3 10
理@末##末 3 100
)";

class SegmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadLines(m_core, kCore));
    ASSERT_TRUE(LoadLines(m_bigram, kBigram));
  }

  // Segments the UTF-8 `text` between the markers, both passes; returns the
  // lists as "a/b/c" strings.
  std::vector<std::string> Segment(const std::string& text, bool bSecondPass = true) {
    std::string sentence = std::string(kStartMarker) + G(text) + std::string(kEndMarker);
    m_segment->SegmentFirstPass(sentence, m_core, m_bigram, 0.1);
    // The second pass works on the state the first pass left in m_segment.
    if (bSecondPass) m_segment->SegmentSecondPass(m_bigram, m_core, 0.1);
    std::vector<std::string> lists;
    for (int k = 0; k < m_segment->m_nListCount; ++k) lists.push_back(ListText(m_segment->List(k)));
    return lists;
  }

  // The entry of list 0 whose word is the UTF-8 `word`, or null.
  const SegmentedWord* Entry(const std::string& word) const {
    for (const SegmentedWord* e = m_segment->List(0); e->sWord[0] != '\0'; ++e) {
      if (U(e->sWord) == word) return e;
    }
    return nullptr;
  }

  // The word of the optimum-graph cell (row, col), as UTF-8; "" when absent.
  std::string OptimumCell(int row, int col, int* pTag = nullptr) const {
    for (const MatrixCell* c = m_segment->m_optimumNet.m_pHead; c != nullptr; c = c->pNext) {
      if (c->nRow == row && c->nCol == col) {
        if (pTag != nullptr) *pTag = c->nTag;
        return U(c->pszWord);
      }
    }
    return "";
  }

  // List 0 as "word/tag" pairs joined by blanks, in UTF-8; a class word's
  // negated code shows as "-" before the letters, no tag as "0".
  std::string TaggedText() const {
    std::string text;
    for (const SegmentedWord* e = m_segment->List(0); e->sWord[0] != '\0'; ++e) {
      if (e->sWord == kStartMarker || e->sWord == kEndMarker) continue;
      // A code holds one or two ASCII letters as high × 256 + low, so 'm' × 256 = 27904 shows as
      // "m" and -27904 as "-m".
      const int code = e->nTag < 0 ? -e->nTag : e->nTag;
      std::string tag = code == 0 ? "0" : std::string(1, static_cast<char>(code / 256));
      if (code % 256 != 0) tag += static_cast<char>(code % 256);
      text += (text.empty() ? "" : " ") + U(e->sWord) + "/" + (e->nTag < 0 ? "-" : "") + tag;
    }
    return text;
  }

  CDictionary m_core, m_bigram;
  std::unique_ptr<CSegment> m_segment = std::make_unique<CSegment>();
};

TEST(BigramCostTest, GoldenCosts) {
  // The tolerance of 5e-7 checks the six decimals given.
  EXPECT_NEAR(BigramCost(0, 0, 0.1), 14.551588, 5e-7);
  EXPECT_NEAR(BigramCost(100, 10, 0.1), 2.417839, 5e-7);
  EXPECT_NEAR(BigramCost(2079997, 0, 0.1), 2.340321, 5e-7);
}

TEST_F(SegmentTest, MarkersAloneGiveOneEmptyList) {
  EXPECT_EQ(Segment(""), (std::vector<std::string>{""}));
  const SegmentedWord* list = m_segment->List(0);
  EXPECT_EQ(std::string(list[0].sWord), kStartMarker);
  EXPECT_EQ(std::string(list[1].sWord), kEndMarker);
  // The list ends with an entry whose word is empty and whose tag is -1.
  EXPECT_EQ(list[2].sWord[0], '\0');
  EXPECT_EQ(list[2].nTag, -1);
}

TEST_F(SegmentTest, GoldenSegmentations) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A number joins a following 年 just where IsYearText accepts it in YearTextTest: 98 and 千 do,
  // while 38, ３０ and 两 do not.
  const std::vector<Case> cases = {
      {"他说的确实在理", "他/说/的/确实/在/理"},
      {"他说", "他/说"},
      {"理", "理"},
      {"他abc说", "他/abc/说"},
      {"他１２３说", "他/１２３/说"},
      {"他ＡＢ说", "他/ＡＢ/说"},
      {"三月", "三月"},
      {"三点个", "三点/个"},
      {"3．个", "3/．/个"},
      {"3—5", "3/—/5"},
      {"他—说", "他/—/说"},
      {"第个", "第/个"},
      {"3.5个", "3.5/个"},
      {"三分之一个", "三分/之/一/个"},  // 分 after a number is a time unit
      {"1998年", "1998年"},
      {"98年", "98年"},
      {"38年", "38/年"},
      {"１９９８年", "１９９８年"},
      {"５０年", "５０年"},
      {"３０年", "３０/年"},
      {"一九九八年", "一九九八年"},
      {"两年", "两/年"},
      {"千年", "千年"},
      {"一千零五年", "一千零五年"},
      {"一千零五个", "一千零五/个"},
      {"二○○五年", "二○○五年"},
      {"二○○五个", "二○○五/个"},
  };
  for (const Case& c : cases) {
    for (bool second : {false, true}) {
      // Every case must give exactly one list, after the first pass alone and after both passes.
      std::vector<std::string> lists = Segment(c.text, second);
      ASSERT_EQ(lists.size(), 1u) << c.text;
      EXPECT_EQ(lists[0], c.expected) << c.text << (second ? " (second pass)" : " (first pass)");
    }
  }
}

// A lone 第, 上 or 成 begins a Chinese number but is none: it keeps the tag of
// its dictionary word (or of its atom) and is no 未##数.
TEST_F(SegmentTest, LoneNumberHeadsKeepTheirTags) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"桌子上有书", "桌子/n 上/f 有/v 书/n"},
      {"他成了老师", "他/r 成/v 了/u 老师/n"},
      {"第个", "第/0 个/q"},
      {"三个", "三/-m 个/q"},
      {"第三个", "第三/-m 个/q"},
  };
  for (const Case& c : cases) {
    for (bool second : {false, true}) {
      Segment(c.text, second);
      EXPECT_EQ(TaggedText(), c.expected) << c.text << (second ? " (second pass)" : " (first pass)");
    }
  }
  Segment("桌子上有书", false);
  // In the optimum graph 上 keeps its own word rather than 未##数.
  EXPECT_EQ(OptimumCell(3, 4), "上");
}

TEST_F(SegmentTest, TiedPathsGiveOneListEach) {
  // 中/国人 and 中国/人 cost exactly the same; the path through the
  // lower-numbered cell comes first.
  EXPECT_EQ(Segment("中国人", false), (std::vector<std::string>{"中/国人", "中国/人"}));
}

TEST_F(SegmentTest, NumberAndTimeEntries) {
  Segment("三月", false);
  const SegmentedWord* time = Entry("三月");
  ASSERT_NE(time, nullptr);
  // A time word gets the negated time tag and value 0, and its optimum cell, spanning from row 1
  // to column 3, holds 未##时.
  EXPECT_EQ(time->nTag, -kTagTime);
  EXPECT_EQ(time->dValue, 0);
  int tag = 0;
  EXPECT_EQ(OptimumCell(1, 3, &tag), "未##时");
  EXPECT_EQ(tag, -kTagTime);

  Segment("3—5", false);
  ASSERT_NE(Entry("—"), nullptr);
  EXPECT_EQ(Entry("—")->nTag, kTagPunctuation);
  EXPECT_EQ(Entry("5")->nTag, -kTagNumber);
  EXPECT_EQ(OptimumCell(2, 3), "—");
  EXPECT_EQ(OptimumCell(3, 4), "未##数");

  Segment("他说");
  EXPECT_EQ(Entry("他")->nTag, TagCode("r"));
  // A dictionary word takes its tag, and its frequency as value.
  EXPECT_EQ(Entry("他")->dValue, 5000);
}

TEST_F(SegmentTest, SecondPassUsesTheOptimumGraph) {
  Segment("三月个", false);
  CDynamicArray before(true);
  // Copied first, so that the second pass's word net can be compared with the first pass's optimum
  // graph.
  m_segment->m_optimumNet.CopyTo(before);
  m_segment->SegmentSecondPass(m_bigram, m_core, 0.1);
  // The word net now is the optimum graph of the first pass.
  const MatrixCell* a = before.m_pHead;
  const MatrixCell* b = m_segment->m_sentenceGraph.m_wordNet.m_pHead;
  for (; a != nullptr && b != nullptr; a = a->pNext, b = b->pNext) {
    EXPECT_EQ(a->nRow, b->nRow);
    EXPECT_EQ(a->nCol, b->nCol);
    EXPECT_STREQ(a->pszWord, b->pszWord);
  }
  // Both lists must end together, so neither has extra cells.
  EXPECT_EQ(a, b);
  EXPECT_EQ(ListText(m_segment->List(0)), "三月/个");
  EXPECT_EQ(m_segment->m_nNodeCount, 4);
}

TEST_F(SegmentTest, OverlongSentencesStayWithinTheLists) {
  // 1200 unknown characters cost far more than the infinite weight of 10000
  // and still segment; a long run of numerals is cut into several numbers.
  std::string text;
  for (int i = 0; i < 1200; ++i) text += "龘";
  std::string numerals;
  for (int i = 0; i < 30; ++i) numerals += "一二三四五六七八九十";
  for (const std::string& t : {text, numerals, numerals + "年"}) {
    std::vector<std::string> lists = Segment(t);
    ASSERT_EQ(lists.size(), 1u);
    std::string joined;
    // The UTF-8 of these characters contains no '/' byte, so removing the separators restores the
    // text.
    for (char c : lists[0]) {
      if (c != '/') joined += c;
    }
    EXPECT_EQ(joined, t);
    for (const SegmentedWord* e = m_segment->List(0); e->sWord[0] != '\0'; ++e) EXPECT_LT(strlen(e->sWord), 100u);
  }
}

TEST_F(SegmentTest, ArbitraryBytesSegmentBackIntoTheSameText) {
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    // Whole characters, so that the end marker stays a character of its own.
    std::string text;
    for (int n = random() % 80; n > 0; --n) {
      if (random() % 2 == 0) {
        // Bytes start from 1, so no zero cuts the C strings short, and a byte from 0x80 upward
        // always brings a second byte with it.
        text += static_cast<char>(1 + random() % 127);
      } else {
        text += static_cast<char>(0x80 + random() % 128);
        text += static_cast<char>(1 + random() % 255);
      }
    }
    m_segment->SegmentFirstPass(std::string(kStartMarker) + text + std::string(kEndMarker), m_core, m_bigram, 0.1);
    m_segment->SegmentSecondPass(m_bigram, m_core, 0.1);
    ASSERT_GE(m_segment->m_nListCount, 1);
    std::string joined;
    const SegmentedWord* list = m_segment->List(0);
    // Skips the start marker at index 0 and stops before the last entry, the end marker.
    for (int i = 1; list[i].sWord[0] != '\0' && list[i + 1].sWord[0] != '\0'; ++i) joined += list[i].sWord;
    EXPECT_EQ(joined, text) << "round " << round;
  }
}

TEST(YearTextTest, Years) {
  struct Case {
    const char* text;  // UTF-8
    bool expected;
  };
  const std::vector<Case> cases = {
      {"1998", true}, {"98", true},   {"38", false},   {"5", false},     {"１９９８", true}, {"５０", true},
      {"３０", false}, {"一九九八", true}, {"两", false}, {"千", true},  {"仟", true},   {"一千零五", true},
      {"二千", false}, {"甲子", true}, {"甲乙", false}, {"", false},    {"三百", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsYearText(G(c.text)), c.expected) << c.text;
}

TEST(SetWordTextTest, CutsAtACharacterBoundary) {
  SegmentedWord entry;
  std::string text = "a";
  for (int i = 0; i < 60; ++i) text += "\xb0\xa1";
  // 'a' and 60 two-byte characters make 121 bytes; the longest cut below 100 that falls on a
  // character boundary keeps 'a' and 49 characters, 99 bytes.
  SetWordText(entry, text);
  EXPECT_EQ(strlen(entry.sWord), 99u);
  // The first 100 bytes end in the lead byte of a split pair, so the cut again falls at 99.
  SetWordText(entry, text.substr(0, 100) + "\xb0");
  EXPECT_EQ(strlen(entry.sWord), 99u);
  // Three bytes are under the limit and are kept whole.
  SetWordText(entry, std::string(2, '\xb0') + "\xb0");
  EXPECT_EQ(strlen(entry.sWord), 3u);
}

}  // namespace
