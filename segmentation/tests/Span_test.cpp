#include "segmentation/Span.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TagTestSupport.h"
#include "testsupport/TempDir.h"

namespace {

// A role dictionary in which every word of `roles` has its role with
// frequency 1000 and the unused role 99 with frequency 1, so that role
// tagging with empty statistics chooses exactly the given roles.
std::string ForcedRoles(const std::vector<std::pair<std::string, int>>& roles) {
  std::string lines;
  for (const auto& [word, role] : roles)
    lines += word + " " + std::to_string(role) + " 1000\n" + word + " 99 1\n";
  return DctImage(lines);
}

// A span of `kind` over markers around `words`, whose roles are forced.
struct ForcedSpan {
  CDictionary core, own;
  CSpan span;
  std::vector<SegmentedWord> list;
  ForcedSpan(int kind, const std::vector<std::pair<std::string, int>>& roles) {
    span.m_nKind = kind;
    EXPECT_TRUE(LoadImage(own, ForcedRoles(roles)));
    std::vector<std::string> words{kStart};
    for (const auto& r : roles) words.push_back(r.first);
    words.push_back(kEnd);
    list = WordList(words);
    span.TagWordList(list.data(), core, own);
  }
  // The items as "start-end" byte offsets joined by blanks.
  std::string Items() const {
    std::string out;
    for (int k = 0; k < span.m_nItemCount; ++k)
      out += (out.empty() ? "" : " ") + std::to_string(span.m_items[k].nStart) + "-" +
             std::to_string(span.m_items[k].nEnd);
    return out;
  }
};

// Byte offsets of the characters after "始##始" (6 bytes, each character 2).
std::string Range(int first, int count) {
  return std::to_string(6 + 2 * first) + "-" + std::to_string(6 + 2 * (first + count));
}

const double kForcedCost = -std::log(1001.0);  // NameCost of one forced word with empty statistics

}  // namespace

TEST(Span, RoleCostsFollowTheRoleDictionaryAndTheCoreWord) {
  // A word with two role entries (frequencies 3 and 1) whose roles have the
  // frequencies 10 and 0, and that the core dictionary knows with total 5.
  CTempDir dir;
  dir.WriteFile("nr.ctx", CtxImage({0, 1, 2, 100, 101}, 100, {{0, 7}, {1, 10}}, {}));
  CSpan span;
  span.m_nKind = 1;
  ASSERT_TRUE(span.m_contextStat.Load((dir.Folder() + "nr.ctx").c_str()));
  CDictionary core, own;
  ASSERT_TRUE(LoadLines(own, "张 1 3\n张 2 1\n"));
  ASSERT_TRUE(LoadLines(core, "张 n 4\n张 v 1\n"));
  auto list = WordList({"张"});
  span.TagWordList(list.data(), core, own);
  EXPECT_EQ(span.m_nCandidate[1][0], 1);
  EXPECT_EQ(span.m_nCandidate[1][1], 2);
  EXPECT_EQ(span.m_nCandidate[1][2], 0);
  EXPECT_EQ(span.m_nCandidate[1][3], -1);
  // The search added the transition costs (every pair unseen: -ln 0.000001).
  const double unseen = -std::log(CContextStat::kUnseenProbability);
  EXPECT_NEAR(span.m_dCost[1][0], std::log(13.0) - std::log(4.0) + unseen, 1e-9);
  EXPECT_NEAR(span.m_dCost[1][1], std::log(3.0) - std::log(2.0) + unseen, 1e-9);
  EXPECT_NEAR(span.m_dCost[1][2], std::log(7.0 + 3) - std::log(6.0) + unseen, 1e-9);
  EXPECT_EQ(span.m_nCandidate[2][0], CSpan::kRoleEnd);
  EXPECT_EQ(list[0].nTag, 0);  // role tagging leaves the list alone
}

TEST(Span, CertainWordsEndSpansAndKeepTheirTags) {
  // Part-of-speech tagging of words whose tags are known: each ends its span
  // and keeps its tag; a class word gets its class's tag.
  CDictionary core;
  ASSERT_TRUE(LoadLines(core, "他 r 50\n说 v 30\n"));
  CSpan span;
  auto list = WordList({kStart, "他", "说", kEnd}, 0, 10.0);
  list[0].nTag = 1;
  list[1].nTag = 'r' * 256;
  list[2].nTag = -('v' * 256);
  list[3].nTag = 4;
  span.TagWordList(list.data(), core, core);
  EXPECT_EQ(list[0].nTag, 1);
  EXPECT_EQ(list[1].nTag, 'r' * 256);
  EXPECT_EQ(list[1].dValue, 50.0);  // refreshed from the core dictionary
  EXPECT_EQ(list[2].nTag, 'v' * 256);
  EXPECT_EQ(list[3].nTag, 4);
}

TEST(Span, UntaggedWordsGetTheirBestDictionaryTag) {
  // "和" is a conjunction (c) or a preposition (p); after "r" the statistics
  // prefer "p". A word the dictionary lacks keeps tag 0.
  const int r = 'r' * 256, c = 'c' * 256, p = 'p' * 256;
  CTempDir dir;
  dir.WriteFile("lexical.ctx", CtxImage({0, 1, 4, c, p, r}, 1000, {{0, 100}, {r, 100}, {c, 100}, {p, 100}},
                                        {{{0, r}, 90}, {{r, p}, 80}, {{r, c}, 5}, {{p, 4}, 50}, {{c, 4}, 50}}));
  CSpan span;
  ASSERT_TRUE(span.m_contextStat.Load((dir.Folder() + "lexical.ctx").c_str()));
  CDictionary core;
  ASSERT_TRUE(LoadLines(core, "和 c 60\n和 p 40\n他 r 50\n"));
  auto list = WordList({"他", "和", "鼗"});
  list[0].nTag = 0;
  span.TagWordList(list.data(), core, core);
  EXPECT_EQ(list[0].nTag, r);
  EXPECT_EQ(list[1].nTag, p);
  EXPECT_EQ(list[2].nTag, 0);
}

TEST(Span, SplitWordsFillTwoPositionsAndKeepOffsets) {
  // "张三" carries the split role 44: it becomes "张" and "三", and the next
  // word's offsets continue after both halves, even when the first half alone
  // has a single candidate.
  CDictionary core, own;
  ASSERT_TRUE(LoadLines(own, "张三 44 5\n张 1 9\n三 3 10\n三 4 2\n李 1 9\n李 2 1\n"));
  CSpan span;
  span.m_nKind = 1;
  auto list = WordList({"李", "张三", "李"});
  span.TagWordList(list.data(), core, own);
  // "李", "张" (certain), "三", "李", end element.
  EXPECT_EQ(std::string(span.m_szWord[2]), G("张"));
  EXPECT_EQ(std::string(span.m_szWord[3]), G("三"));
  EXPECT_EQ(span.m_nWordOffset[4], 6);
  EXPECT_EQ(span.m_nWordOffset[5], 8);
  EXPECT_EQ(span.m_nOffset, 8);
}

TEST(Span, TransliterationLooksUpFullWidthPunctuationAfterAChineseCharacter) {
  CDictionary core, own;
  ASSERT_TRUE(LoadLines(own, "． 2 5\n． 3 1\n"));
  CSpan span;
  span.m_nKind = 3;
  std::vector<SegmentedWord> list = WordList({"克"});
  list.resize(3);
  SetWordText(list[1], ".");
  list[2].nTag = -1;
  span.TagWordList(list.data(), core, own);
  // "克" is guessed: 14 candidates for one Chinese character.
  int n = 0;
  while (span.m_nCandidate[1][n] != -1) ++n;
  EXPECT_EQ(n, 14);
  EXPECT_EQ(span.m_nCandidate[1][13], 43);
  EXPECT_EQ(span.m_nCandidate[2][0], 2);
  EXPECT_EQ(span.m_nCandidate[2][1], 3);
  EXPECT_EQ(std::string(span.m_szWord[2]), ".");
}

TEST(Span, PersonPatterns) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> roles;  // B 1, C 2, D 3, E 4, F 5, G 6, X 23, Y 24, Z 25
    std::string items;
  } cases[] = {
      {"surname and two given characters", {{"甲", 1}, {"乙", 2}, {"丙", 3}}, Range(0, 3)},
      {"BBCD wins over BBC and BCD", {{"甲", 1}, {"乙", 1}, {"丙", 2}, {"丁", 3}}, Range(0, 4)},
      {"BE then a context word", {{"戊", 11}, {"甲", 1}, {"乙", 4}, {"丙", 12}}, Range(1, 2)},
      {"BE before a middle dot is rejected; E alone is no name", {{"甲", 1}, {"乙", 4}, {"·", 12}}, ""},
      {"FB before E is rejected, then BE", {{"甲", 5}, {"乙", 1}, {"丙", 4}}, Range(1, 2)},
      {"FB before A is taken", {{"甲", 5}, {"乙", 1}, {"丙", 0}}, Range(0, 2)},
      {"a lone Y is a name", {{"甲", 11}, {"乙", 24}}, Range(1, 1)},
      {"CDCD without name characters gives CD twice", {{"甲", 2}, {"乙", 3}, {"丙", 2}, {"戊", 3}},
       Range(0, 2) + " " + Range(2, 2)},
      {"CDCD with a transliteration character skips three", {{"克", 2}, {"乙", 3}, {"丙", 2}, {"丁", 3}}, ""},
      {"no surname, no name", {{"甲", 0}, {"乙", 3}, {"丙", 11}}, ""},
  };
  for (const Case& c : cases) {
    ForcedSpan s(1, c.roles);
    EXPECT_EQ(s.Items(), c.items) << c.what;
  }
  ForcedSpan bcd(1, {{"甲", 1}, {"乙", 2}, {"丙", 3}});
  EXPECT_NEAR(bcd.span.m_dItemCost[0], 3 * kForcedCost - std::log(0.656624), 1e-9);
  ForcedSpan y(1, {{"乙", 24}});
  EXPECT_NEAR(y.span.m_dItemCost[0], kForcedCost - std::log(0.034324), 1e-9);
}

TEST(Span, RoleRunsAndTheirWeight) {
  ForcedSpan place(2, {{"甲", 1}, {"乙", 3}, {"丙", 3}, {"丁", 3}});
  EXPECT_EQ(place.Items(), Range(0, 4));
  EXPECT_NEAR(place.span.m_dItemCost[0], std::log(3.0) + 4 * kForcedCost, 1e-9);

  ForcedSpan middle(2, {{"甲", 2}, {"乙", 3}});
  EXPECT_EQ(middle.Items(), Range(0, 2));
  EXPECT_NEAR(middle.span.m_dItemCost[0], std::log(2.0) + 2 * kForcedCost, 1e-9);

  // Two runs: the second's weight includes what the first added (1 + 1 for
  // the leading 2, + 1 for its second 3); a lone 3 starts no run.
  ForcedSpan two(3, {{"甲", 2}, {"乙", 3}, {"丙", 3}, {"丁", 0}, {"戊", 3}, {"己", 1}, {"庚", 1}, {"辛", 1}});
  EXPECT_EQ(two.Items(), Range(0, 3) + " " + Range(5, 3));
  EXPECT_NEAR(two.span.m_dItemCost[1], std::log(4.0) + 3 * kForcedCost, 1e-9);
}

TEST(Span, LongRunsOfUncertainWordsAreCutIntoSpans) {
  // 500 uncertain words: every word belongs to exactly one span, offsets stay
  // consecutive, and every other word is a one-word place name.
  CDictionary core, own;
  ASSERT_TRUE(LoadImage(own, ForcedRoles({{"甲", 2}, {"乙", 0}})));
  CSpan span;
  span.m_nKind = 2;
  std::vector<std::string> words;
  for (int k = 0; k < 250; ++k) words.insert(words.end(), {"甲", "乙"});
  auto list = WordList(words);
  span.TagWordList(list.data(), core, own);
  EXPECT_EQ(span.m_nItemCount, CSpan::kMaxItems);  // the item list is full
  for (int k = 0; k < span.m_nItemCount; ++k) {
    EXPECT_EQ(span.m_items[k].nStart, 4 * k) << k;
    EXPECT_EQ(span.m_items[k].nEnd, 4 * k + 2) << k;
  }
  EXPECT_EQ(span.m_nOffset, 1000);
}
