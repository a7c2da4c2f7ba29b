#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "SegCorpus.h"

namespace {

// Features A (index 4, idf 2.0), B (index 1, idf 1.0), C (index 0, idf 0.0)
// over three categories named c0, c1, c2.
void SetFeatures(CTextClassifier& engine, const CSegCorpus& c) {
  engine.m_strResultFolder = c.Folder("model/");
  engine.m_vecClasses = {{"c0", 0}, {"c1", 0}, {"c2", 0}};
  engine.m_nClassCount = 3;
  engine.m_nTextFormat = 1;
  engine.m_mapFeatures = {{"A", {4, 2.0}}, {"B", {1, 1.0}}, {"C", {0, 0.0}}};
}

}  // namespace

TEST(DocumentVectors, WeightsOfOneDocument) {
  struct Case {
    const char* seg;
    const char* line;
  } const cases[] = {
      // ln 4 * 2 and ln 2 * 1 over their norm 2.857919, ascending and 1-based.
      {"A:3\r\nB:1\r\n", "0 2:0.242536 5:0.970143\r\n"},
      {"B:1\r\nA:3\r\n", "0 2:0.242536 5:0.970143\r\n"},
      {"A:3\r\nA:1\nB:1\n", "0 2:0.242536 5:0.970143\r\n"},  // the first line of a word counts
      {"x:1\r\ny:2\r\n\r\n", "0\r\n"},                         // no selected feature: the label alone
      {"", "0\r\n"},
      {"A\r\nB:5\r\n", "0 2:1.000000 5:0.000000\r\n"},  // no ':': count 0, weight 0, still written
      {"A:0\r\n", "0 5:0.000000\r\n"},                   // every weight 0: written undivided
      {"C:9\r\nB:2\r\n", "0 1:0.000000 2:1.000000\r\n"},  // idf 0
      {"B: +7 words\r\nA:x\r\n", "0 2:1.000000 5:0.000000\r\n"},
      {"B:-3\r\nA:1\r\n", "0 2:0.000000 5:1.000000\r\n"},  // a negative count counts as 0
      {"B:99999999999999999999999\r\n", "0 2:1.000000\r\n"},
  };
  for (const Case& k : cases) {
    CSegCorpus c;
    c.Add("docs/d.seg", k.seg);
    CTextClassifier engine;
    SetFeatures(engine, c);
    engine.m_strOriginalFolder = c.Folder("docs/");
    engine.m_nVectorMode = 2;
    ASSERT_EQ(engine.PreprocessOriginal(), 1);
    engine.WriteVectorFile();
    EXPECT_EQ(c.Read("model/example.dat"), k.line) << k.seg;
  }
}

TEST(DocumentVectors, FilesAndLabelsByVectorMode) {
  CSegCorpus c;
  c.Add("train/c0/b.seg", "B:1\r\n");
  c.Add("train/c0/a.seg", "x:1\r\n");
  c.Add("train/c2/e.seg", "A:3\r\nB:1\r\n");
  c.MakeFolder("train/c1");          // a category without documents gives no line
  c.MakeFolder("train/c2/sub.seg");  // a folder gives no line
  c.Add("test/c2/t.seg", "A:1\r\n");
  c.Add("test/c0/t.seg", "B:2\r\n");
  c.Add("test/other/t.seg", "A:1\r\n");  // no training category of this name
  c.Add("test/c0/t.txt", "raw");
  CTextClassifier engine;
  SetFeatures(engine, c);
  engine.m_strTrainingFolder = c.Folder("train/");
  ASSERT_EQ(engine.PreprocessTraining(), 1);
  engine.m_nVectorMode = 0;
  engine.WriteVectorFile();
  EXPECT_EQ(c.Read("model/train.dat"), "1\r\n1 2:1.000000\r\n3 2:0.242536 5:0.970143\r\n");

  engine.m_strOriginalFolder = c.Folder("test/");
  engine.m_nVectorMode = 1;
  ASSERT_EQ(engine.PreprocessOriginal(), 1);
  engine.WriteVectorFile();
  EXPECT_EQ(c.Read("model/test.dat"), "1 2:1.000000\r\n3 5:1.000000\r\n");
  ASSERT_EQ(engine.m_lstResults.size(), 2u);  // one record per line, in the same order
  EXPECT_EQ(engine.m_lstResults[0].nTrueClass, 0);
  EXPECT_EQ(engine.m_lstResults[1].nTrueClass, 2);

  // A vector file replaces the earlier one; any other mode writes nothing.
  c.Add("model/example.dat", "stale\r\n");
  engine.m_strOriginalFolder = c.Folder("test/c0/");
  engine.m_nVectorMode = 2;
  ASSERT_EQ(engine.PreprocessOriginal(), 1);
  engine.WriteVectorFile();
  EXPECT_EQ(c.Read("model/example.dat"), "0 2:1.000000\r\n");
  engine.m_nVectorMode = 3;
  engine.WriteVectorFile();
  engine.m_nVectorMode = -1;
  engine.WriteVectorFile();

  // No result folder to write to: nothing is written, and the writer says so.
  engine.m_strResultFolder = c.Folder("missing/");
  engine.m_nVectorMode = 0;
  EXPECT_FALSE(engine.WriteVectorFile());
  EXPECT_FALSE(c.Exists("missing"));
}

TEST(DocumentVectors, SegmentedDocumentsPairWithTheirRecords) {
  // Every listed ".seg" file is read as it is named, one line per record.
  CSegCorpus c;
  c.Add("docs/a.txt", "raw");
  c.Add("docs/a.seg", "A:1\r\n");
  c.Add("docs/b.seg", "B:1\r\n");
  c.Add("docs/C.SEG", "B:1\r\n");
  CTextClassifier engine;
  SetFeatures(engine, c);
  engine.m_strOriginalFolder = c.Folder("docs/");
  engine.m_nVectorMode = 2;
  ASSERT_EQ(engine.PreprocessOriginal(), 1);
  engine.WriteVectorFile();
  EXPECT_EQ(c.Read("model/example.dat"), "0 2:1.000000\r\n0 5:1.000000\r\n0 2:1.000000\r\n");  // C, a, b
  ASSERT_EQ(engine.m_lstResults.size(), 3u);
  EXPECT_EQ(engine.m_lstResults[0].strFileName, "C.txt");
}

// Every line of a vector file written from a generated corpus reads as a
// libsvm-style line: a label, then pairs with strictly ascending 1-based
// feature numbers within the selected dimension and six decimals, of unit
// length within the rounding of the written values.
TEST(DocumentVectors, TrainingVectorsAreWellFormedSparseLines) {
  CSegCorpus c;
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  for (int cat = 0; cat < 3; ++cat) {
    for (int doc = 0; doc < 15; ++doc) {
      std::string seg;
      uint32_t words = 1 + next(25);
      for (uint32_t w = 0; w < words; ++w)
        seg += "w" + std::to_string(next(20) + 10 * cat) + ":" + std::to_string(1 + next(9)) + "\r\n";
      c.Add("train/c" + std::to_string(cat) + "/d" + std::to_string(doc) + ".seg", seg);
    }
  }
  const uint32_t dimension = 18;
  for (int32_t method : {0, 1, 2}) {
    CTextClassifier engine;
    c.Preprocess(engine);
    engine.BuildFeatureIndex();
    engine.m_nFSMethod = method;
    engine.m_nNewDimension = dimension;
    engine.SelectFeatures();
    engine.WriteVectorFile();

    std::istringstream lines(c.Read("model/train.dat"));
    const std::regex pair(R"( ([1-9][0-9]*):(-?[0-9]+\.[0-9]{6}))");
    const std::regex whole(R"(([1-9][0-9]*)(( [1-9][0-9]*:-?[0-9]+\.[0-9]{6})*)\r)");
    std::string line;
    int count = 0, withPairs = 0;
    while (std::getline(lines, line)) {
      ++count;
      std::smatch m;
      ASSERT_TRUE(std::regex_match(line, m, whole)) << line;
      EXPECT_LE(std::stoi(m[1]), 3);
      const std::string pairs = m[2];
      uint32_t last = 0;
      double squares = 0.0;
      int n = 0;
      for (std::sregex_iterator it(pairs.begin(), pairs.end(), pair), end; it != end; ++it, ++n) {
        uint32_t index = static_cast<uint32_t>(std::stoul((*it)[1]));
        EXPECT_GT(index, last) << line;
        EXPECT_LE(index, dimension) << line;
        last = index;
        double v = std::strtod((*it)[2].str().c_str(), nullptr);
        squares += v * v;
      }
      if (n > 0 && squares > 0.0) {
        ++withPairs;
        EXPECT_NEAR(squares, 1.0, 2e-6 * n) << line;
      }
    }
    EXPECT_EQ(count, 45) << method;
    EXPECT_GT(withPairs, 20) << method;  // the checks saw real vectors
  }
}
