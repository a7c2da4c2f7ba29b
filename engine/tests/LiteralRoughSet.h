/*
 * Reduce works in one pass over shared state. It sums each attribute's values per decision class.
 * It keeps as candidates the attributes whose variance across classes exceeds 0.01 and strips the
 * rest from the stored objects. It then sets m_dThreshold from the closest pair of differing
 * decisions. Last, it ranks candidates greedily by CountConsistent, which reads that threshold
 * through IsConflict, so the threshold must be set before the greedy pass.
 */
#pragma once
// The rough-set reduction carried out step by step as its definition reads,
// comparing every pair of documents over the whole attribute list for every
// candidate of every pass. Far too slow for a corpus; the tests hold
// CRoughSet to its answers on small tables.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/RoughSet.h"

struct LiteralReduction {
  // The greedy picks come first, in the order chosen, followed by the remaining candidates in
  // falling variance; dropped attributes never appear.
  std::vector<uint32_t> vecRanking;
  // Runs parallel to vecRanking: -1 for each greedy pick, and the best category for each attribute
  // after them.
  std::vector<int32_t> vecTags;
  uint32_t nReductSize = 0;
  double dThreshold = 0.0;
};

class CLiteralRoughSet {
 public:
  CLiteralRoughSet(uint32_t nAttributes, uint32_t nObjects, uint32_t nClasses, std::vector<RoughSetObject> objects)
      : m_nAttributes(nAttributes), m_nObjects(nObjects), m_nClasses(nClasses), m_lstObjects(std::move(objects)) {}

  LiteralReduction Reduce() {
    LiteralReduction r;
    // Counts, variance and best category.
    std::vector<std::vector<double>> count(m_nClasses, std::vector<double>(m_nAttributes, 0.0));
    // nDecision and attribute numbers index the tables unchecked, so they must stay below
    // m_nClasses and m_nAttributes.
    for (const RoughSetObject& u : m_lstObjects)
      for (const auto& [a, value] : u.mapAttributes) count[u.nDecision][a] += value;
    std::vector<double> variance(m_nAttributes), bestClass(m_nAttributes, 0.0);
    for (uint32_t j = 0; j < m_nAttributes; ++j) {
      double sum = 0.0;
      for (uint32_t k = 0; k < m_nClasses; ++k) sum += count[k][j];
      // Example: class sums 3 and 1 give mean 2 and variance (1 + 1) / 2 = 1. bestClass is the
      // first class with the strictly largest positive sum, else 0.
      double mean = sum / m_nClasses, squares = 0.0, best = 0.0;
      for (uint32_t k = 0; k < m_nClasses; ++k) {
        squares += (count[k][j] - mean) * (count[k][j] - mean);
        if (count[k][j] > best) {
          best = count[k][j];
          bestClass[j] = k;
        }
      }
      variance[j] = squares / m_nClasses;
    }
    // Candidates and dropped attributes.
    std::vector<AttributeCandidate> candidates;
    std::vector<uint32_t> dropped;
    for (uint32_t j = 0; j < m_nAttributes; ++j) {
      if (variance[j] > 0.01)
        candidates.push_back({int32_t(j), int32_t(bestClass[j]), variance[j]});
      else
        dropped.push_back(j);
    }
    // The sort is stable, so attributes of equal variance keep their ascending number order.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const AttributeCandidate& a, const AttributeCandidate& b) { return a.dVariance > b.dVariance; });
    for (RoughSetObject& u : m_lstObjects)
      std::erase_if(u.mapAttributes,
                    [&](const auto& e) { return std::find(dropped.begin(), dropped.end(), e.first) != dropped.end(); });
    // Threshold.
    std::vector<uint32_t> all;
    for (const AttributeCandidate& c : candidates) all.push_back(uint32_t(c.nAttribute));
    // Only pairs where the later object has the greater decision are measured. If no such pair
    // exists, least stays at the maximum, no pair can conflict, and every object counts as
    // consistent.
    uint32_t least = 4294967295u;
    for (size_t u = 0; u < m_lstObjects.size(); ++u)
      for (size_t v = u; v < m_lstObjects.size(); ++v)
        if (m_lstObjects[v].nDecision > m_lstObjects[u].nDecision)
          least = std::min(least, CountDifferences(all, m_lstObjects[u], m_lstObjects[v]));
    // Example: the closest such pair differs in 3 of 10 candidates, giving 0.27. Under a
    // two-attribute list, a pair then conflicts only when no value differs (0 < 0.27, while 0.5 is
    // not).
    m_dThreshold = (least * 0.9) / all.size();
    r.dThreshold = m_dThreshold;
    // Greedy reduct.
    uint32_t best = 0;
    if (m_nObjects != 0 && !candidates.empty()) {
      for (;;) {
        int chosen = -1;
        for (size_t i = 0; i < candidates.size(); ++i) {
          uint32_t n = CountConsistent(r.vecRanking, uint32_t(candidates[i].nAttribute));
          if (n > best) {
            best = n;
            chosen = int(i);
          }
        }
        // No candidate raised the count, so the highest-variance remaining one is taken anyway.
        if (chosen < 0) chosen = 0;
        r.vecRanking.push_back(uint32_t(candidates[chosen].nAttribute));
        r.vecTags.push_back(-1);
        candidates.erase(candidates.begin() + chosen);
        ++r.nReductSize;
        // Stops once the consistent count reaches m_nObjects as given, or the candidates run out.
        if (best == m_nObjects || candidates.empty()) break;
      }
    }
    for (const AttributeCandidate& c : candidates) {
      r.vecRanking.push_back(uint32_t(c.nAttribute));
      r.vecTags.push_back(c.nCategory);
    }
    return r;
  }

 private:
  // An absent attribute reads as 0, so a missing entry and a zero value never differ.
  static uint32_t GetValue(uint32_t a, const RoughSetObject& u) {
    for (const auto& [attribute, value] : u.mapAttributes)
      if (attribute == a) return value;
    return 0;
  }
  static uint32_t CountDifferences(const std::vector<uint32_t>& list, const RoughSetObject& u,
                                   const RoughSetObject& v) {
    uint32_t n = 0;
    for (uint32_t a : list) n += GetValue(a, u) != GetValue(a, v);
    return n;
  }
  bool IsConflict(const std::vector<uint32_t>& list, const RoughSetObject& u, const RoughSetObject& v) const {
    return double(CountDifferences(list, u, v)) / double(list.size()) < m_dThreshold;
  }
  // The list is a copy, so trying a candidate leaves the ranking as it was.
  uint32_t CountConsistent(std::vector<uint32_t> list, uint32_t a) const {
    list.push_back(a);
    uint32_t consistent = 0;
    for (size_t u = 0; u < m_lstObjects.size(); ++u) {
      bool conflict = false;
      // Each object is compared only with later objects of greater decision, as when setting the
      // threshold.
      for (size_t v = u; v < m_lstObjects.size(); ++v)
        if (m_lstObjects[v].nDecision > m_lstObjects[u].nDecision && IsConflict(list, m_lstObjects[u], m_lstObjects[v]))
          conflict = true;
      consistent += !conflict;
    }
    return consistent;
  }

  uint32_t m_nAttributes, m_nObjects, m_nClasses;
  std::vector<RoughSetObject> m_lstObjects;
  double m_dThreshold = 0.0;
};
