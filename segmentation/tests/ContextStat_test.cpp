/*
 * Builds context-statistics files byte by byte in a temporary folder and checks how CContextStat
 * loads and answers them. The layout written is an int32 symbol count, the symbols, then records.
 * Each record holds a key, a total, one frequency per symbol and a count-by-count table of pair
 * counts. Only the first record answers queries, and later ones are kept in a list. A failed load
 * must leave the earlier content untouched.
 */
#include "segmentation/ContextStat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testsupport/TempDir.h"

namespace {

// Little-endian bytes of int32 values.
std::string Int32Bytes(std::initializer_list<int32_t> values) {
  // The bytes are laid out explicitly, so the files are the same whatever the host's byte order.
  std::string out;
  for (int32_t v : values)
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
  return out;
}

// Symbols 10, 20, 30. Record 1: total 100, F = 10, 0, 40; c(10, 20) = 5,
// c(10, 30) = 0, c(30, 10) = 8. Record 2 answers differently and must be ignored.
std::string ThreeTagFile() {
  // Table rows are the previous symbol and columns the current one: c(10, 20) = 5 is row 0, column
  // 1, and c(30, 10) = 8 is row 2, column 0.
  return Int32Bytes({3, 10, 20, 30}) +
         Int32Bytes({7, 100, 10, 0, 40, /*rows*/ 0, 5, 0, /**/ 1, 1, 1, /**/ 8, 0, 0}) +
         Int32Bytes({8, 50, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
}

struct ContextFiles {
  CTempDir dir;
  std::string Write(const std::string& name, const std::string& bytes) const {
    dir.WriteFile(name, bytes);
    return dir.Folder() + name;
  }
};

}  // namespace

TEST(ContextStat, ProbabilitiesAndFrequenciesComeFromTheFirstRecord) {
  ContextFiles files;
  CContextStat stat;
  ASSERT_TRUE(stat.Load(files.Write("a.ctx", ThreeTagFile()).c_str()));
  EXPECT_EQ(stat.m_nTagCount, 3);
  ASSERT_NE(stat.m_pRecords, nullptr);
  ASSERT_NE(stat.m_pRecords->pNext, nullptr);
  EXPECT_EQ(stat.m_pRecords->pNext->nKey, 8);
  EXPECT_EQ(stat.m_pRecords->pNext->pNext, nullptr);

  // Here prev 10 has F = 10 out of a total of 100 and c = 5, so 0.1 * 0.1 + 0.9 * 0.5 = 0.46. The
  // first term uses the previous symbol's frequency.
  EXPECT_DOUBLE_EQ(stat.GetTransitionProbability(20, 10), 0.1 * 10 / 100 + 0.9 * 5 / 10);  // 0.46
  EXPECT_DOUBLE_EQ(stat.GetTransitionProbability(10, 30), 0.1 * 40 / 100 + 0.9 * 8 / 40);
  struct Case {
    int32_t cur, prev;
  } unseen[] = {{30, 10} /* pair never seen */, {10, 20} /* F(prev) = 0 */, {99, 10}, {10, 99}};
  for (const Case& c : unseen)
    EXPECT_EQ(stat.GetTransitionProbability(c.cur, c.prev), CContextStat::kUnseenProbability) << c.cur << " " << c.prev;

  EXPECT_EQ(stat.GetTagFrequency(30), 40);
  EXPECT_EQ(stat.GetTagFrequency(20), 0);
  // An unknown symbol and a symbol with frequency zero both answer 0.
  EXPECT_EQ(stat.GetTagFrequency(15), 0);
}

TEST(ContextStat, SymbolsWithoutRecordsAnswerUnseen) {
  ContextFiles files;
  CContextStat stat;
  ASSERT_TRUE(stat.Load(files.Write("a.ctx", ThreeTagFile()).c_str()));
  // A second file replaces the first one's symbols and records, also when it has no record.
  ASSERT_TRUE(stat.Load(files.Write("b.ctx", Int32Bytes({2, 10, 40})).c_str()));
  EXPECT_EQ(stat.m_nTagCount, 2);
  EXPECT_EQ(stat.m_pTagSymbols, (std::vector<int32_t>{10, 40}));
  EXPECT_EQ(stat.m_pRecords, nullptr);
  EXPECT_EQ(stat.GetTransitionProbability(40, 10), CContextStat::kUnseenProbability);
  EXPECT_EQ(stat.GetTagFrequency(10), 0);
}

TEST(ContextStat, ReleaseEmptiesAndKeepsTheCount) {
  ContextFiles files;
  CContextStat stat;
  EXPECT_EQ(stat.GetTransitionProbability(1, 2), CContextStat::kUnseenProbability);  // never loaded
  ASSERT_TRUE(stat.Load(files.Write("a.ctx", ThreeTagFile()).c_str()));
  stat.Release();
  // Release empties symbols and records but leaves m_nTagCount at its last value.
  EXPECT_EQ(stat.m_nTagCount, 3);
  EXPECT_TRUE(stat.m_pTagSymbols.empty());
  EXPECT_EQ(stat.m_pRecords, nullptr);
  EXPECT_EQ(stat.GetTransitionProbability(20, 10), CContextStat::kUnseenProbability);
  EXPECT_EQ(stat.GetTagFrequency(30), 0);
  stat.Release();  // harmless twice
}

TEST(ContextStat, UnreadableAndMalformedFilesLeaveTheContentAsItWas) {
  ContextFiles files;
  const std::string good = ThreeTagFile();
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"short count", std::string("\x03\x00", 2)},
      {"negative count", Int32Bytes({-1})},
      {"huge count", Int32Bytes({0x7FFFFFFF, 1, 2})},
      {"fewer symbols than counted", Int32Bytes({3, 10, 20})},
      {"record ends inside its rows", good.substr(0, good.size() - 4)},
      {"record ends after its key", Int32Bytes({1, 5, 9})},
      {"huge count with one record", Int32Bytes({60000}) + std::string(4 * 60000, '\0') + Int32Bytes({1, 1, 1})},
      {"negative frequency", Int32Bytes({1, 5, /*key*/ 0, 10, -3, 1})},
      {"negative transition", Int32Bytes({1, 5, 0, 10, 3, -1})},
      {"frequencies with a zero total", Int32Bytes({1, 5, 0, 0, 3, 1})},
  };
  // Each bad file is loaded into a stat already holding the good one, so a rejected load must keep
  // its count and frequencies.
  for (const Case& c : cases) {
    CContextStat stat;
    ASSERT_TRUE(stat.Load(files.Write("good.ctx", good).c_str()));
    EXPECT_FALSE(stat.Load(files.Write("bad.ctx", c.bytes).c_str())) << c.what;
    EXPECT_EQ(stat.m_nTagCount, 3) << c.what;
    EXPECT_EQ(stat.GetTagFrequency(30), 40) << c.what;
  }
  CContextStat stat;
  EXPECT_FALSE(stat.Load((files.dir.Folder() + "missing.ctx").c_str()));
  // A null path fails like a missing file.
  EXPECT_FALSE(stat.Load(nullptr));
}

TEST(ContextStat, TrailingBytesShorterThanAKeyAreIgnored) {
  ContextFiles files;
  CContextStat stat;
  // Two trailing bytes cannot hold a key and are dropped, whereas a full key without its total
  // fails the load.
  ASSERT_TRUE(stat.Load(files.Write("a.ctx", ThreeTagFile() + "\x01\x02").c_str()));
  EXPECT_EQ(stat.GetTagFrequency(10), 10);
  // No symbols: records hold only key and total.
  ASSERT_TRUE(stat.Load(files.Write("b.ctx", Int32Bytes({0, 1, 7, 2, 9})).c_str()));
  ASSERT_NE(stat.m_pRecords, nullptr);
  // With zero symbols a record is only a key and a total, so the first record read is key 1 with
  // total 7.
  EXPECT_EQ(stat.m_pRecords->nTotal, 7);
  EXPECT_EQ(stat.GetTagFrequency(0), 0);
}
