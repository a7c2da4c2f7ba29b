// The consistency counts of the pair phase beside the same counts taken by
// comparing every pair of documents, pass after pass, on random tables:
// many close pairs, equal rows across categories, ties at the limit,
// values other than 1, one category, and limits from 1 to past the number
// of parts the counter splits the reduct into.
#include "PairCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "RoughSetTables.h"

namespace {

struct Table {
  uint32_t nAttributes = 0;
  std::vector<RoughSetObject> vecObjects;  // in ascending category order
};

// Every value of every document, and the differences on the reduct of
// every pair of documents.
class CPairwise {
 public:
  explicit CPairwise(const Table& t) : m_table(t) {
    for (const RoughSetObject& u : t.vecObjects) {
      m_vecValues.emplace_back(t.nAttributes, 0);
      for (const auto& [a, value] : u.mapAttributes) m_vecValues.back()[a] = value;
    }
  }

  void SetReduct(const std::vector<uint32_t>& reduct) {
    const size_t n = m_vecValues.size();
    m_vecDifferences.assign(n * n, 0);
    for (size_t u = 0; u < n; ++u)
      for (size_t v = 0; v < n; ++v)
        for (uint32_t a : reduct) m_vecDifferences[u * n + v] += m_vecValues[u][a] != m_vecValues[v][a];
  }

  // Documents of which no document of a higher category differs on at most
  // `nLimit` of the reduct's attributes and `a`.
  uint32_t CountConsistent(uint32_t a, uint32_t nLimit) const {
    const size_t n = m_vecValues.size();
    uint32_t consistent = 0;
    for (size_t u = 0; u < n; ++u) {
      bool conflict = false;
      for (size_t v = 0; v < n; ++v)
        conflict = conflict || (m_table.vecObjects[v].nDecision > m_table.vecObjects[u].nDecision &&
                                m_vecDifferences[u * n + v] + (m_vecValues[u][a] != m_vecValues[v][a]) <= nLimit);
      consistent += !conflict;
    }
    return consistent;
  }

 private:
  const Table& m_table;
  std::vector<std::vector<uint32_t>> m_vecValues;
  std::vector<uint32_t> m_vecDifferences;
};

// Rows over few attributes, so that many pairs are close; some documents
// copy another's row or change one attribute of it, also across categories.
Table RandomTable(std::mt19937& rng) {
  auto below = [&](uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng); };
  auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
  Table t;
  const uint32_t classes = 1 + below(4);
  t.nAttributes = 1 + below(40);
  const uint32_t documents = below(120);
  const double density = std::uniform_real_distribution<double>(0.1, 0.9)(rng);
  const bool values = chance(0.2);
  std::vector<uint32_t> decisions(documents);
  for (uint32_t& d : decisions) d = below(classes);
  std::sort(decisions.begin(), decisions.end());
  for (uint32_t d : decisions) {
    RoughSetObject u;
    u.nDecision = d;
    if (!t.vecObjects.empty() && chance(0.2)) {
      u.mapAttributes = t.vecObjects[below(static_cast<uint32_t>(t.vecObjects.size()))].mapAttributes;
      if (chance(0.5)) FlipAttribute(u.mapAttributes, below(t.nAttributes));
    } else {
      for (uint32_t a = 0; a < t.nAttributes; ++a)
        if (chance(density)) u.mapAttributes.push_back({a, values && chance(0.4) ? 1 + below(3) : 1u});
    }
    t.vecObjects.push_back(u);
  }
  return t;
}

}  // namespace

TEST(PairCounter, CountsAsEveryPairComparedOnRandomTables) {
  std::mt19937 rng(20240611);
  auto below = [&](uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng); };
  for (int i = 0; i < 300; ++i) {
    const Table t = RandomTable(rng);
    // Every attribute a candidate, at its own position.
    std::vector<AttributeCandidate> candidates(t.nAttributes);
    for (uint32_t a = 0; a < t.nAttributes; ++a) candidates[a].nAttribute = static_cast<int32_t>(a);
    const CDecisionTable table(t.vecObjects, candidates, t.nAttributes);

    std::vector<uint32_t> order(t.nAttributes);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<uint32_t> reduct(order.begin(), order.begin() + below(t.nAttributes));
    CPairCounter counter(table, reduct);
    CPairwise pairwise(t);
    // The limit grows as the reduct does, in steps of one or more.
    uint32_t limit = 1 + below(3);
    for (size_t r = reduct.size(); r < order.size(); ++r) {
      counter.BeginPass(limit);
      pairwise.SetReduct(reduct);
      for (size_t c = r; c < order.size(); ++c) {
        ASSERT_EQ(counter.CountConsistent(order[c]), pairwise.CountConsistent(order[c], limit))
            << "table " << i << ", reduct of " << reduct.size() << ", limit " << limit << ", candidate " << order[c];
      }
      counter.Add(order[r]);
      reduct.push_back(order[r]);
      if (below(3) == 0) limit += 1 + below(r % 7 == 0 ? 30 : 2);
    }
  }
}
