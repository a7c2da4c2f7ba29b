// The reduction on hand-worked decision tables, and beside the literal
// reduction on randomised ones.
#include "engine/RoughSet.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "LiteralRoughSet.h"
#include "RoughSetTables.h"

namespace {

struct Table {
  uint32_t nAttributes = 0;
  uint32_t nObjects = 0;  // N
  uint32_t nClasses = 0;
  std::vector<RoughSetObject> vecObjects;
};

struct Outcome {
  std::vector<uint32_t> vecRanking;
  std::vector<int32_t> vecTags;
  uint32_t nReductSize = 0;
};

RoughSetObject Object(uint32_t nDecision, std::initializer_list<uint32_t> attributes) {
  RoughSetObject u;
  u.nDecision = nDecision;
  for (uint32_t a : attributes) u.mapAttributes.push_back({a, 1u});
  return u;
}

// Counts per category: attribute 0 (2, 0) variance 1, best 0; attribute 1
// (0, 1) variance 0.25, best 1; attribute 2 (2, 2) variance 0, dropped. The
// least difference on the candidates is 1 ({0} against {}), so the threshold
// is 0.45 and a single attribute conflicts only on equal values. Attribute 0
// alone tells every document of category 0 from those of category 1.
Table TwoCategories(uint32_t nObjects) {
  return {3, nObjects, 2, {Object(0, {0, 2}), Object(0, {0, 2}), Object(1, {1, 2}), Object(1, {2})}};
}

// Four categories of three documents: attributes 0 and 3 counted (3, 3, 1, 1)
// and attribute 1 (1, 1, 3, 3), all of variance 1 and best categories 0, 0
// and 2 (the lowest of the tied); attribute 2 (1, 0, 0, 0), variance 0.1875.
// Documents 2 and 5 hold {0, 3} alike in categories 0 and 1: the least
// difference and the threshold are 0, so nothing conflicts.
Table EqualVariances() {
  // clang-format off
  return {4, 12, 4, {Object(0, {0, 1, 2, 3}), Object(0, {0, 3}), Object(0, {0, 3}),
                     Object(1, {0, 1, 3}),    Object(1, {0, 3}), Object(1, {0, 3}),
                     Object(2, {0, 1, 3}),    Object(2, {1}),    Object(2, {1}),
                     Object(3, {0, 1, 3}),    Object(3, {1}),    Object(3, {1})}};
  // clang-format on
}

// 200 categories of one document each and a second one in categories 0 and
// 1. Attribute 0 counted (2, 1, ..., 1, 0): mean 1, variance 2 / 200 = 0.01
// exactly, dropped. Attribute 1 counted (2, 2, 0, 1, ..., 1): variance
// 0.014975, the only candidate.
Table VarianceAtTheLimit() {
  Table t{2, 202, 200, {}};
  for (uint32_t k = 0; k < 200; ++k) {
    const bool has0 = k < 199, has1 = k != 2;
    t.vecObjects.push_back(has0 && has1 ? Object(k, {0, 1}) : has0 ? Object(k, {0}) : Object(k, {1}));
    if (k == 0) t.vecObjects.push_back(Object(0, {0, 1}));
    if (k == 1) t.vecObjects.push_back(Object(1, {1}));
  }
  return t;
}

Outcome Reduce(const Table& t) {
  CRoughSet rs;
  rs.m_nAttributes = t.nAttributes;
  rs.m_nObjects = t.nObjects;
  rs.m_nClasses = t.nClasses;
  rs.m_lstObjects = t.vecObjects;
  Outcome o;
  o.nReductSize = 12345;
  o.vecTags = {7, 7, 7};  // replaced, not appended to
  o.vecRanking = rs.Reduce(o.nReductSize, o.vecTags);
  return o;
}

// A random table: K categories (some maybe empty), documents in category
// order with attributes drawn at a random density, some documents copying
// or nearly copying another's attributes, values mostly 1, N mostly the
// number of documents. With `bLong`, denser tables whose N is never reached,
// so that the passes go on until conflicts admit differences.
Table RandomTable(std::mt19937& rng, bool bLong) {
  auto below = [&](uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng); };
  auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
  Table t;
  t.nClasses = bLong ? 2 + below(2) : 1 + below(4);
  t.nAttributes = bLong ? 6 + below(9) : below(14);
  const uint32_t documents = bLong ? 6 + below(15) : below(22);
  const double density = bLong ? 0.5 : std::uniform_real_distribution<double>(0.05, 0.9)(rng);
  const bool values = chance(0.15);
  std::vector<uint32_t> decisions;
  for (uint32_t i = 0; i < documents; ++i) decisions.push_back(below(t.nClasses));
  std::sort(decisions.begin(), decisions.end());
  for (uint32_t d : decisions) {
    RoughSetObject u;
    u.nDecision = d;
    if (!bLong && !t.vecObjects.empty() && chance(0.2)) {
      u.mapAttributes = t.vecObjects[below(uint32_t(t.vecObjects.size()))].mapAttributes;
      if (t.nAttributes > 0 && chance(0.5)) FlipAttribute(u.mapAttributes, below(t.nAttributes));
    } else {
      for (uint32_t a = 0; a < t.nAttributes; ++a)
        if (chance(density)) u.mapAttributes.push_back({a, values && chance(0.3) ? 2u : 1u});
    }
    t.vecObjects.push_back(u);
  }
  const uint32_t pick = below(10);
  t.nObjects = bLong ? documents + 1 : pick < 6 ? documents : pick < 8 ? documents + 1 : pick < 9 ? 0 : documents / 2;
  return t;
}

// Random rows that differ pairwise on at least 2 to 4 attributes: pairs of
// different categories stay close on any short list of attributes, so the
// passes go on with conflicts that admit differences. With `bCopies` some
// rows recur in another category, which makes the threshold 0.
Table CloseRows(std::mt19937& rng, bool bCopies) {
  auto below = [&](uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng); };
  Table t;
  t.nClasses = 1 + below(4);
  t.nAttributes = 12 + below(5);
  const uint32_t documents = 20 + below(17);
  const int apart = 2 + static_cast<int>(below(3));
  std::vector<uint32_t> rows;
  while (rows.size() < documents) {
    const uint32_t row = below(1u << t.nAttributes);
    if (std::all_of(rows.begin(), rows.end(), [&](uint32_t r) { return std::popcount(r ^ row) >= apart; }))
      rows.push_back(row);
  }
  for (uint32_t i = 0; i < documents; ++i) {
    RoughSetObject u;
    u.nDecision = i * t.nClasses / documents;
    const uint32_t row = bCopies && i % 7 == 6 ? rows[i / 2] : rows[i];
    for (uint32_t a = 0; a < t.nAttributes; ++a)
      if (row >> a & 1) u.mapAttributes.push_back({a, 1u});
    t.vecObjects.push_back(u);
  }
  t.nObjects = below(2) == 0 ? documents : documents + 1;
  return t;
}

// The reduction of table `nTable` gives the literal reduction's answers.
void ExpectLiteralAnswers(const Table& t, int nTable) {
  const LiteralReduction want = CLiteralRoughSet(t.nAttributes, t.nObjects, t.nClasses, t.vecObjects).Reduce();
  const Outcome got = Reduce(t);
  ASSERT_EQ(got.vecRanking, want.vecRanking) << "table " << nTable;
  ASSERT_EQ(got.vecTags, want.vecTags) << "table " << nTable;
  ASSERT_EQ(got.nReductSize, want.nReductSize) << "table " << nTable;
}

}  // namespace

TEST(RoughSet, HandWorkedTables) {
  const struct Case {
    const char* name;
    Table table;
    std::vector<uint32_t> ranking;
    std::vector<int32_t> tags;
    uint32_t nReductSize;
  } cases[] = {
      {"first pass reaches N", TwoCategories(4), {0, 1}, {-1, 1}, 1},
      // The count never reaches N: every candidate joins the reduct.
      {"N above the objects", TwoCategories(5), {0, 1}, {-1, -1}, 2},
      {"N = 0", TwoCategories(0), {0, 1}, {0, 1}, 0},
      // Equal variances in ascending attribute order, after the reduct too.
      {"threshold 0, equal variances", EqualVariances(), {0, 1, 3, 2}, {-1, 2, 0, 0}, 1},
      {"variance exactly 0.01", VarianceAtTheLimit(), {1}, {-1}, 1},
      {"one category", {2, 2, 1, {Object(0, {0}), Object(0, {0, 1})}}, {}, {}, 0},
      {"no candidates", {2, 2, 2, {Object(0, {0}), Object(1, {0})}}, {}, {}, 0},
      // All documents in category 0: no pair to compare, every document consistent.
      {"no pair of categories", {2, 3, 2, {Object(0, {0}), Object(0, {0, 1}), Object(0, {})}}, {0, 1}, {-1, 0}, 1},
      {"no documents", {3, 4, 2, {}}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    const Outcome got = Reduce(c.table);
    EXPECT_EQ(got.vecRanking, c.ranking) << c.name;
    EXPECT_EQ(got.vecTags, c.tags) << c.name;
    EXPECT_EQ(got.nReductSize, c.nReductSize) << c.name;
    const LiteralReduction literal =
        CLiteralRoughSet(c.table.nAttributes, c.table.nObjects, c.table.nClasses, c.table.vecObjects).Reduce();
    EXPECT_EQ(literal.vecRanking, c.ranking) << c.name;
  }
}

TEST(RoughSet, ObjectsKeepOnlyTheirCandidates) {
  CRoughSet rs;
  const Table t = TwoCategories(4);
  rs.m_nAttributes = t.nAttributes;
  rs.m_nObjects = t.nObjects;
  rs.m_nClasses = t.nClasses;
  rs.m_lstObjects = t.vecObjects;
  uint32_t size = 0;
  std::vector<int32_t> tags;
  rs.Reduce(size, tags);
  ASSERT_EQ(rs.m_lstObjects.size(), 4u);
  EXPECT_EQ(rs.m_lstObjects[0].mapAttributes, (AttributeValues{{0, 1}}));
  EXPECT_EQ(rs.m_lstObjects[2].mapAttributes, (AttributeValues{{1, 1}}));
  EXPECT_TRUE(rs.m_lstObjects[3].mapAttributes.empty());
}

TEST(RoughSet, AgreesWithTheLiteralReductionOnRandomTables) {
  std::mt19937 rng(20240607);
  for (int i = 0; i < 3000; ++i) {
    ExpectLiteralAnswers(RandomTable(rng, i % 3 == 0), i);
    if (HasFatalFailure()) return;
  }
}

TEST(RoughSet, AgreesWithTheLiteralReductionOnCloseDistinctRows) {
  std::mt19937 rng(20240611);
  for (int i = 0; i < 100; ++i) {
    ExpectLiteralAnswers(CloseRows(rng, i % 5 == 4), i);
    if (HasFatalFailure()) return;
  }
}
