#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "SegCorpus.h"

namespace {

struct ExpectedTerm {
  std::string strTerm;
  uint32_t nDocFreq;
  std::vector<uint32_t> vecClassDocFreq;
};

void ExpectTable(const CTextClassifier& engine, const std::vector<ExpectedTerm>& expected) {
  ASSERT_EQ(engine.m_lstTerms.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const TermEntry& t = engine.m_lstTerms[i];
    EXPECT_EQ(t.strTerm, expected[i].strTerm) << "position " << i;
    EXPECT_EQ(t.nDocFreq, expected[i].nDocFreq) << t.strTerm;
    EXPECT_EQ(t.vecClassDocFreq, expected[i].vecClassDocFreq) << t.strTerm;
    EXPECT_EQ(t.dScore, 0.0);
  }
}

const std::string kBall = "\xC7\xF2";  // 球 in GBK

}  // namespace

TEST(FeatureIndex, TermsInFirstSeenOrderWithDocumentFrequencies) {
  CSegCorpus c;
  c.Add("train/c0/x1.seg", "A:1\r\n");
  c.Add("train/c0/x2.seg", "A:2\r\n" + kBall + ":1\r\n");  // a GBK word
  c.Add("train/c1/a.seg", "B:4\r\nA:1\r\n");  // listed first in its folder, but category 1 comes after 0
  c.MakeFolder("train/c1/sub.seg");            // a folder is no document
  c.Add("train/c1/notes.txt", "C:1\r\n");
  CTextClassifier engine;
  c.Preprocess(engine);
  engine.m_bRoughSetReady = 1;
  engine.BuildFeatureIndex();
  ExpectTable(engine, {{"A", 3, {2, 1}}, {kBall, 1, {1, 0}}, {"B", 1, {0, 1}}});
  EXPECT_EQ(engine.m_nOldDimension, 3u);
  EXPECT_EQ(engine.m_bRoughSetReady, 0);

  // The index appends to the table as it stands.
  engine.m_bRoughSetReady = 1;
  engine.BuildFeatureIndex();
  ExpectTable(engine, {{"A", 6, {4, 2}}, {kBall, 2, {2, 0}}, {"B", 2, {0, 2}}});
  EXPECT_EQ(engine.m_nOldDimension, 3u);
  EXPECT_EQ(engine.m_bRoughSetReady, 0);

  // Preprocessing empties it again.
  engine.PreprocessTraining();
  EXPECT_TRUE(engine.m_lstTerms.empty());
}

TEST(FeatureIndex, WordIsTheTextBeforeTheFirstColon) {
  CSegCorpus c;
  c.Add("train/only/d.seg", "a:b:3\r\nno colon\nbare:\r\n\r\n:7\r\nA:1\r\nA:1\r\n");
  CTextClassifier engine;
  c.Preprocess(engine);
  engine.BuildFeatureIndex();
  // The empty line and ":7" both give the empty word; a word repeated inside
  // one file counts once more, as its lines are read.
  ExpectTable(engine, {{"a", 1, {1}}, {"no colon", 1, {1}}, {"bare", 1, {1}}, {"", 2, {2}}, {"A", 2, {2}}});
}

TEST(FeatureIndex, ReadsTheDocumentsPreprocessingKeptAndOnlyKnownCategories) {
  CSegCorpus c;
  c.Add("train/c0/d.seg", "X:1\r\n");
  c.Add("train/c0/d.txt", "raw text");
  c.MakeFolder("train/c1");
  c.Add("train/c2/e.SEG", "Y:1\n");
  CTextClassifier engine;
  c.Preprocess(engine);
  engine.BuildFeatureIndex();
  ExpectTable(engine, {{"X", 1, {1, 0, 0}}, {"Y", 1, {0, 0, 1}}});

  // No category: nothing is read and the table stays as it was.
  engine.m_nClassCount = 0;
  engine.BuildFeatureIndex();
  EXPECT_EQ(engine.m_lstTerms.size(), 2u);
  EXPECT_EQ(engine.m_nOldDimension, 2u);

  // A category count beyond the category list reads only the listed ones.
  engine.m_nClassCount = 7;
  engine.m_lstTerms.clear();
  engine.BuildFeatureIndex();
  EXPECT_EQ(engine.m_nOldDimension, 2u);

  // Categories that no preprocessing listed have no documents to read.
  CTextClassifier unlisted;
  unlisted.m_strTrainingFolder = c.Folder("train/");
  unlisted.m_nTextFormat = 1;
  unlisted.m_vecClasses = {{"c0", 1}, {"c1", 0}, {"c2", 1}};
  unlisted.m_nClassCount = 3;
  unlisted.BuildFeatureIndex();
  EXPECT_TRUE(unlisted.m_lstTerms.empty());
}

TEST(FeatureIndex, EmptyCorpusGivesAnEmptyTable) {
  CSegCorpus c;
  c.MakeFolder("train/empty");
  CTextClassifier engine;
  c.Preprocess(engine);
  engine.m_nOldDimension = 9;
  engine.BuildFeatureIndex();
  EXPECT_TRUE(engine.m_lstTerms.empty());
  EXPECT_EQ(engine.m_nOldDimension, 0u);
}

// A pipe (which would block an ordinary open) and a link to a device (read
// without end) named like documents are documents that cannot be read: they
// count, add no term, and give label-only vector lines; nothing waits.
TEST(FeatureIndex, PipesAndDevicesAmongTheDocumentsAreDocumentsThatCannotBeRead) {
  CSegCorpus c;
  c.Add("train/c0/a.seg", "A:1\r\n");
  c.Add("train/c1/b.seg", "B:2\r\n");
  c.MakeFolder("example");
  ASSERT_EQ(::mkfifo(c.Folder("train/c0/p.seg").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(c.Folder("example/q.seg").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", c.Folder("train/c1/z.seg"));
  CTextClassifier engine;
  c.Preprocess(engine);
  EXPECT_EQ(engine.m_vecClasses[0].nDocCount, 2u);
  EXPECT_EQ(engine.m_vecClasses[1].nDocCount, 2u);
  engine.BuildFeatureIndex();
  ExpectTable(engine, {{"A", 1, {1, 0}}, {"B", 1, {0, 1}}});
  for (int32_t method : {0, 3}) {  // chi-square, and the rough-set objects
    engine.m_nFSMethod = method;
    engine.m_nNewDimension = 2;
    ASSERT_TRUE(engine.SelectFeatures()) << method;
    ASSERT_TRUE(engine.WriteVectorFile()) << method;
    const std::string train = c.Read("model/train.dat");
    EXPECT_EQ(std::count(train.begin(), train.end(), '\n'), 4) << train;
    EXPECT_NE(train.find("1\r\n2 "), std::string::npos) << train;  // p.seg, then b.seg
    EXPECT_EQ(train.substr(train.size() - 3), "2\r\n") << train;    // z.seg
  }
  engine.m_strOriginalFolder = c.Folder("example/");
  engine.m_nVectorMode = 2;
  ASSERT_EQ(engine.PreprocessOriginal(), 1);
  ASSERT_TRUE(engine.WriteVectorFile());
  EXPECT_EQ(c.Read("model/example.dat"), "0\r\n");
}
