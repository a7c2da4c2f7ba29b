#include <gtest/gtest.h>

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

TEST(FeatureIndex, ReadsSegFilesWhateverTheFormatAndOnlyKnownCategories) {
  CSegCorpus c;
  c.Add("train/c0/d.seg", "X:1\r\n");
  c.Add("train/c0/d.txt", "raw text");
  c.Add("train/c1/e.SEG", "Y:1\n");
  CTextClassifier engine;
  engine.m_strTrainingFolder = c.Folder("train/");
  engine.m_nTextFormat = 0;
  engine.m_vecClasses = {{"c0", 1}, {"missing", 0}, {"c1", 1}};
  engine.m_nClassCount = 3;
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
