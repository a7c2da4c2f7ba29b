#include <gtest/gtest.h>

#include <cmath>

#include "SegCorpus.h"

namespace {

// N = 4, two categories of two documents each. First-seen order A, C, E, D, B:
//   A in both documents of c0          (df 2: 2, 0)
//   C in every document                (df 4: 2, 2)
//   E in both of c0 and one of c1      (df 3: 2, 1)
//   D in one of c0, B in one of c1     (df 1)
// With `emptyCategory` a third category folder without documents is added.
void MakeCorpus(const CSegCorpus& c, bool emptyCategory) {
  c.Add("train/c0/d1.seg", "A:1\r\nC:1\r\nE:1\r\n");
  c.Add("train/c0/d2.seg", "A:1\r\nC:2\r\nD:1\r\nE:1\r\n");
  c.Add("train/c1/d3.seg", "B:1\r\nC:1\r\nE:3\r\n");
  c.Add("train/c1/d4.seg", "C:1\r\n");
  if (emptyCategory) c.MakeFolder("train/c2");
}

void Index(const CSegCorpus& c, CTextClassifier& engine) {
  c.Preprocess(engine);
  engine.BuildFeatureIndex();
}

void Select(CTextClassifier& engine, int32_t method, uint32_t dimension) {
  engine.m_nFSMethod = method;
  engine.m_nNewDimension = dimension;
  engine.SelectFeatures();
}

double ScoreOf(const CTextClassifier& engine, const std::string& term) {
  for (const TermEntry& t : engine.m_lstTerms)
    if (t.strTerm == term) return t.dScore;
  ADD_FAILURE() << "no term " << term;
  return NAN;
}

std::string TermOrder(const CTextClassifier& engine) {
  std::string order;
  for (const TermEntry& t : engine.m_lstTerms) order += t.strTerm;
  return order;
}

}  // namespace

// Scores worked out by hand from the formulas, e.g. chi-square of A: each
// category adds 4 * 0.25^2 / 0.125 = 2; of D: each adds 4 * 0.125^2 / 0.09375.
TEST(FeatureSelection, ScoresOfEachMethod) {
  const double ln2 = std::log(2.0);
  struct Case {
    int32_t nMethod;
    const char* term;
    double dScore;
  } const cases[] = {
      {0, "A", 4.0},
      {0, "C", 0.0},  // in every document: P(~t) = 0 fails the guard
      {0, "E", 4.0 / 3},
      {0, "D", 4.0 / 3},
      {0, "B", 4.0 / 3},
      {1, "A", ln2},  // 0.5 ln 2 + 0.5 ln 2, one term of each category failing its guard
      {1, "C", 0.0},
      {1, "E", 0.75 * std::log(4.0 / 3)},
      {1, "D", 0.75 * std::log(4.0 / 3)},  // 0.25 ln(2/3) + 0.25 ln 2 + 0.5 ln(4/3)
      {1, "B", 0.75 * std::log(4.0 / 3)},
      {2, "A", 0.5 * ln2},  // category 1 fails its guard
      {2, "C", 0.0},
      {2, "E", 0.5 * std::log(8.0 / 9)},  // 0.5 ln(4/3) + 0.5 ln(2/3): below zero
      {2, "D", 0.5 * ln2},
      {2, "B", 0.5 * ln2},
  };
  for (bool emptyCategory : {false, true}) {  // a category without documents adds nothing
    CSegCorpus c;
    MakeCorpus(c, emptyCategory);
    CTextClassifier engine;
    Index(c, engine);
    ASSERT_EQ(engine.m_nTrainingDocs, 4u);
    ASSERT_EQ(engine.m_nClassCount, emptyCategory ? 3u : 2u);
    for (const Case& k : cases) {
      Select(engine, k.nMethod, 5);
      EXPECT_NEAR(ScoreOf(engine, k.term), k.dScore, 1e-12)
          << "method " << k.nMethod << " term " << k.term << " empty category " << emptyCategory;
    }
  }
}

TEST(FeatureSelection, FeaturesInScoreOrderWithIdf) {
  CSegCorpus c;
  MakeCorpus(c, false);
  CTextClassifier engine;
  Index(c, engine);
  engine.m_nVectorMode = 2;
  engine.m_knn.m_bLoaded = true;

  // Chi-square: E, D and B tie and keep their first-seen order.
  Select(engine, 0, 50);
  EXPECT_EQ(engine.m_nNewDimension, 5u);  // lowered to the number of terms
  EXPECT_EQ(c.Read("model/features.txt"),
            "0 A 0.693147\r\n1 E 0.287682\r\n2 D 1.386294\r\n3 B 1.386294\r\n4 C 0.000000\r\n");
  ASSERT_EQ(engine.m_mapFeatures.size(), 5u);
  EXPECT_EQ(engine.m_mapFeatures.at("E").nIndex, 1u);
  EXPECT_DOUBLE_EQ(engine.m_mapFeatures.at("E").dIdf, std::log(4.0 / 3));
  EXPECT_EQ(engine.m_mapFeatures.at("C").dIdf, 0.0);
  EXPECT_EQ(engine.m_nVectorMode, 0);
  EXPECT_FALSE(engine.m_knn.m_bLoaded);

  // Mutual information: A, D and B tie; E scores below zero and goes last.
  // The table stays in score order.
  Select(engine, 2, 3);
  EXPECT_EQ(c.Read("model/features.txt"), "0 A 0.693147\r\n1 D 1.386294\r\n2 B 1.386294\r\n");
  EXPECT_EQ(TermOrder(engine), "ADBCE");
  EXPECT_EQ(engine.m_mapFeatures.size(), 3u);
  EXPECT_EQ(engine.m_mapFeatures.count("E"), 0u);

  // Repeated on the same table, ties keep the order the last run left.
  Select(engine, 0, 5);
  EXPECT_EQ(TermOrder(engine), "ADBEC");

  Select(engine, 1, 0);
  EXPECT_EQ(c.Read("model/features.txt"), "");
  EXPECT_TRUE(engine.m_mapFeatures.empty());
}

TEST(FeatureSelection, OtherMethodsKeepTheFeatures) {
  CSegCorpus c;
  MakeCorpus(c, false);
  CTextClassifier engine;
  Index(c, engine);
  Select(engine, 0, 2);
  const std::string features = c.Read("model/features.txt");
  ASSERT_EQ(features, "0 A 0.693147\r\n1 E 0.287682\r\n");
  for (int32_t method : {4, -1}) {
    engine.m_nVectorMode = 1;
    engine.m_knn.m_bLoaded = true;
    Select(engine, method, 4);
    EXPECT_EQ(c.Read("model/features.txt"), features) << method;
    EXPECT_EQ(engine.m_mapFeatures.size(), 2u) << method;
    EXPECT_EQ(TermOrder(engine), "AEDBC") << method;
    EXPECT_EQ(engine.m_nVectorMode, 0) << method;
    EXPECT_FALSE(engine.m_knn.m_bLoaded) << method;
  }
}

TEST(FeatureSelection, DocumentCountNotMatchingTheCorpus) {
  // N smaller than the corpus makes probabilities above 1: logarithms of
  // negative numbers give NaN scores, which sort after every number, and a
  // document frequency above N gives a negative idf.
  CSegCorpus c;
  MakeCorpus(c, false);
  CTextClassifier engine;
  Index(c, engine);
  engine.m_nTrainingDocs = 2;
  Select(engine, 1, 5);
  ASSERT_EQ(engine.m_lstTerms.size(), 5u);
  bool seenNan = false;
  for (const TermEntry& t : engine.m_lstTerms) {
    if (std::isnan(t.dScore)) seenNan = true;
    else EXPECT_FALSE(seenNan) << "number after NaN: " << t.strTerm;
  }
  EXPECT_TRUE(seenNan);
  EXPECT_DOUBLE_EQ(engine.m_mapFeatures.at("C").dIdf, std::log(0.5));

  // An unwritable result folder fails the selection and still gives the feature map.
  engine.m_strResultFolder = c.Folder("missing/");
  engine.m_nTrainingDocs = 4;
  engine.m_nFSMethod = 0;
  EXPECT_FALSE(engine.SelectFeatures());
  EXPECT_EQ(engine.m_mapFeatures.size(), 5u);
  EXPECT_FALSE(c.Exists("missing"));
  engine.m_strResultFolder = c.Folder("model/");
  EXPECT_TRUE(engine.SelectFeatures());
}
