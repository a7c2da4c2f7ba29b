#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "SvmTestSupport.h"
#include "platform/FileSystem.h"
#include "testsupport/TempDir.h"

namespace {

using namespace svm_internal;

FileSizeFigures ScanBytes(const CTempDir& dir, const std::string& bytes) {
  dir.WriteFile("scan.dat", bytes);
  FileSizeFigures figures;
  EXPECT_TRUE(ScanFileSize(fs_gbk::OpenFile(dir.Folder() + "scan.dat", "r"), figures));
  return figures;
}

TEST(ScanFileSizeTest, CountsLinesBlanksAndTheLongestLine) {
  CTempDir dir;
  FileSizeFigures f = ScanBytes(dir, "1 2:0.5 3:0.5\r\n2 1:1\n");
  EXPECT_EQ(f.nLineCount, 3);
  EXPECT_EQ(f.nMostBlanks, 2);
  EXPECT_EQ(f.nLongestLine, 15);  // CR and LF included
  f = ScanBytes(dir, "1 2:0.5\n1 2:0.5 3:0.25 4:1");  // a last line without a line feed counts
  EXPECT_EQ(f.nLineCount, 2);
  EXPECT_EQ(f.nMostBlanks, 3);
  EXPECT_EQ(f.nLongestLine, 18);
  f = ScanBytes(dir, "");
  EXPECT_EQ(f.nLineCount, 1);
  EXPECT_EQ(f.nLongestLine, 0);
  f = ScanBytes(dir, "1 2:0.5 3:0.5\r2 1:1\r");  // bare CR line ends count as the others do
  EXPECT_EQ(f.nLineCount, 3);
  EXPECT_EQ(f.nMostBlanks, 2);
  EXPECT_EQ(f.nLongestLine, 14);
}

TEST(ScanFileSizeTest, CountsAsACharacterByCharacterScan) {
  // Blanks, line ends and bytes that differ from a blank only in the high bit
  // (0xA0), in lines short and long, some running across the scan's blocks.
  std::mt19937 random(3);
  const char alphabet[] = {' ', ' ', 'a', '1', ':', '\r', '\xA0', '\0', '\t'};
  std::string text;
  for (int nLine = 0; nLine < 60; ++nLine) {
    const int nLength = nLine % 7 == 0 ? 150000 : static_cast<int>(random() % 300);
    for (int i = 0; i < nLength; ++i) text += alphabet[random() % sizeof alphabet];
    if (nLine < 59) text += '\n';
  }
  FileSizeFigures expected;
  long long nChars = 0, nBlanks = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    ++nChars;
    nBlanks += c == ' ';
    // A line ends at LF, at CR LF (one line end) and at a bare CR.
    if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++expected.nLineCount;
      expected.nLongestLine = std::max(expected.nLongestLine, static_cast<int>(nChars));
      expected.nMostBlanks = std::max(expected.nMostBlanks, static_cast<int>(nBlanks));
      nChars = nBlanks = 0;
    }
  }
  expected.nLongestLine = std::max(expected.nLongestLine, static_cast<int>(nChars));
  expected.nMostBlanks = std::max(expected.nMostBlanks, static_cast<int>(nBlanks));
  CTempDir dir;
  const FileSizeFigures f = ScanBytes(dir, text);
  EXPECT_EQ(f.nLineCount, expected.nLineCount);
  EXPECT_EQ(f.nLongestLine, expected.nLongestLine);
  EXPECT_EQ(f.nMostBlanks, expected.nMostBlanks);
}

TEST(ParseDocumentTest, AcceptsAndRejectsLines) {
  struct Case {
    const char* line;
    int nAccepted;
    int nLabel;
    std::vector<std::pair<int, double>> pairs;
  } cases[] = {
      {"2 1:0.2 3:0.5", 1, 2, {{1, 0.2}, {3, 0.5}}},
      {"2 3:0.5 1:0.2", 0, 0, {}},         // not ascending
      {"1 4:0.1 4:0.2", 0, 0, {}},         // repeated feature
      {"1 0:0.5", 0, 0, {}},               // feature number 0
      {"1 -4:0.5", 0, 0, {}},              // negative feature number
      {"1 99999999999:0.5", 0, 0, {}},     // beyond 32 bits
      {"1 3:x", 0, 0, {}},                 // weight does not read
      {"1 3", 0, 0, {}},                   // no colon
      {"1", 1, 1, {}},                     // a document without features
      {"3 5:0.25 # comment 6:1", 1, 3, {{5, 0.25}}},
      {"", 0, 0, {}},
      {"   \t ", 0, 0, {}},
      {"x 1:1", 0, 0, {}},
      {"-2 1:1\r\n", 1, -2, {{1, 1.0}}},
      {"1 2:0.5abc 3:1", 1, 1, {{2, 0.5}, {3, 1.0}}},  // the rest of a token is ignored
      {" +4 +3:+0.5 5:-1e-3", 1, 4, {{3, 0.5}, {5, -0.001}}},  // '+' signs and leading blanks read
      {"1 +-3:1", 0, 0, {}},                                  // a sign twice is no number
      {"1 2:0x1p3 3:1e400 4:-inf", 1, 1, {{2, 8.0}, {3, HUGE_VAL}, {4, -HUGE_VAL}}},
      {"1 2: 3:0.5", 1, 1, {{2, 3.0}, {3, 0.5}}},  // white space after ':' is skipped by the real
      {"1 2: 0.5", 0, 0, {}},                       // ... and "0.5" then is a pair without ':'
      {"1 2:1.e1 3:.5 4:1e", 1, 1, {{2, 10.0}, {3, 0.5}, {4, 1.0}}},
      {"1 2:. 3:1", 0, 0, {}},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    FeatureWeight buffer[16];
    int nLabel = 0, nEntries = 0;
    ASSERT_EQ(ParseDocument(line.data(), buffer, 5, nLabel, nEntries), c.nAccepted) << c.line;
    if (!c.nAccepted) continue;
    EXPECT_EQ(nLabel, c.nLabel) << c.line;
    ASSERT_EQ(nEntries, static_cast<int>(c.pairs.size()) + 1) << c.line;
    for (size_t i = 0; i < c.pairs.size(); ++i) {
      EXPECT_EQ(buffer[i].nFeature, c.pairs[i].first);
      EXPECT_DOUBLE_EQ(buffer[i].dWeight, c.pairs[i].second);
    }
    EXPECT_EQ(buffer[c.pairs.size()].nFeature, 0);
  }
}

TEST(ParseDocumentTest, ReadsNotANumberAsAWeight) {
  std::string line = "1 2:nan 3:NaN(7)";
  FeatureWeight buffer[8];
  int nLabel = 0, nEntries = 0;
  ASSERT_EQ(ParseDocument(line.data(), buffer, 5, nLabel, nEntries), 1);
  ASSERT_EQ(nEntries, 3);
  EXPECT_TRUE(std::isnan(buffer[0].dWeight));
  EXPECT_TRUE(std::isnan(buffer[1].dWeight));
}

TEST(ParseDocumentTest, StopsAtTheBufferSize) {
  std::string line = "1\t1:1\t2:1\t3:1\t4:1";  // tabs are not counted as blanks by the size scan
  FeatureWeight buffer[3 + 10];
  int nLabel = 0, nEntries = 0;
  ASSERT_EQ(ParseDocument(line.data(), buffer, 3, nLabel, nEntries), 1);
  EXPECT_EQ(nEntries, 4);
  EXPECT_EQ(buffer[3].nFeature, 0);
}

TEST(ReadDocumentsTest, LabelsNumbersAndHighestFeature) {
  CTempDir dir;
  dir.WriteFile("train.dat",
                "1 1:0.5\r\n# a comment line\r\n2 3:0.5 1:0.2\r\n2 2:1\r\n3 7:1\r\n\r\n0 4:1\r\n-3 5:1\n5");
  std::unique_ptr<SvmDoc[]> docs(new SvmDoc[12]);
  int labels[12] = {};
  int nDocs = 0, nMax = 0;
  ASSERT_EQ(ReadDocuments(dir.Folder() + "train.dat", docs, labels, 12, 4, 40, 2, nDocs, nMax), 0);
  ASSERT_EQ(nDocs, 6);
  const int expectedLabels[] = {-1, 1, -1, 0, -1, -1};
  for (int i = 0; i < nDocs; ++i) {
    EXPECT_EQ(labels[i], expectedLabels[i]) << i;
    EXPECT_EQ(docs[i].nDocNum, i);
  }
  EXPECT_EQ(docs[1].pFeatures[0].nFeature, 2);  // the unordered line took no number
  EXPECT_EQ(docs[5].pFeatures[0].nFeature, 0);  // the last line "5" has no features
  EXPECT_EQ(nMax, 7);
  EXPECT_EQ(ReadDocuments(dir.Folder() + "missing.dat", docs, labels, 12, 4, 40, 2, nDocs, nMax), -1);
}

}  // namespace
