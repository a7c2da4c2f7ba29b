// The rough-set reduction: per-category counts, candidates by variance, and
// the greedy reduct, whose consistency counts CConsistencyCounter answers.

#include "engine/RoughSet.h"

#include <algorithm>

#include "ConsistencyCounter.h"
#include "DecisionTable.h"
#include "platform/Progress.h"

namespace {

// An attribute is a candidate when its variance exceeds this, strictly.
constexpr double kMinVariance = 0.01;
// Counts between two progress ticks: a count costs about the length of a
// column, so this many take a fraction of a millisecond.
constexpr size_t kCountsPerTick = 256;

}  // namespace

std::vector<uint32_t> CRoughSet::Reduce(uint32_t& nReductSize, std::vector<int32_t>& tags) {
  tags.clear();
  Allocate();
  CountCategories();
  ComputeVariance();
  ChooseCandidates();
  RemoveDropped();
  std::vector<uint32_t> ranking = GrowReduct();
  Free();
  nReductSize = static_cast<uint32_t>(ranking.size());
  tags.assign(ranking.size(), -1);
  for (const AttributeCandidate& c : m_lstCandidates) {
    ranking.push_back(static_cast<uint32_t>(c.nAttribute));
    tags.push_back(c.nCategory);
  }
  return ranking;
}

void CRoughSet::Allocate() {
  m_ppClassCount.assign(m_nClasses, std::vector<double>(m_nAttributes, 0.0));
  m_pBetweenVariance.assign(m_nAttributes, 0.0);
  m_pBestClass.assign(m_nAttributes, 0.0);
}

void CRoughSet::CountCategories() {
  for (const RoughSetObject& u : m_lstObjects) {
    if (u.nDecision >= m_nClasses) continue;
    std::vector<double>& row = m_ppClassCount[u.nDecision];
    for (const auto& [a, value] : u.mapAttributes)
      if (a < m_nAttributes) row[a] += value;
  }
}

// mean_j = (sum_k count[k][j]) / K, variance_j = (sum_k (count[k][j] - mean_j)^2) / K,
// both summed in category order; the best category is the first with the
// largest count, starting from a best count of 0.
void CRoughSet::ComputeVariance() {
  const double k = static_cast<double>(m_nClasses);
  for (uint32_t j = 0; j < m_nAttributes; ++j) {
    double sum = 0.0;
    for (uint32_t c = 0; c < m_nClasses; ++c) sum += m_ppClassCount[c][j];
    const double mean = sum / k;
    double squares = 0.0, bestCount = 0.0;
    for (uint32_t c = 0; c < m_nClasses; ++c) {
      const double count = m_ppClassCount[c][j];
      squares += (count - mean) * (count - mean);
      if (count > bestCount) {
        bestCount = count;
        m_pBestClass[j] = c;
      }
    }
    m_pBetweenVariance[j] = squares / k;
  }
}

void CRoughSet::ChooseCandidates() {
  m_lstCandidates.clear();
  m_lstDropped.clear();
  for (uint32_t j = 0; j < m_nAttributes; ++j) {
    if (m_pBetweenVariance[j] > kMinVariance)
      m_lstCandidates.push_back(
          {static_cast<int32_t>(j), static_cast<int32_t>(m_pBestClass[j]), m_pBetweenVariance[j]});
    else
      m_lstDropped.push_back(j);
  }
  std::stable_sort(m_lstCandidates.begin(), m_lstCandidates.end(),
                   [](const AttributeCandidate& a, const AttributeCandidate& b) { return a.dVariance > b.dVariance; });
}

void CRoughSet::RemoveDropped() {
  std::vector<bool> candidate(m_nAttributes, false);
  for (const AttributeCandidate& c : m_lstCandidates) candidate[c.nAttribute] = true;
  for (RoughSetObject& u : m_lstObjects)
    std::erase_if(u.mapAttributes, [&](const auto& entry) {
      return entry.first >= m_nAttributes || !candidate[entry.first] || entry.second == 0;
    });
}

// Each pass counts, for every remaining candidate in candidate order, the
// objects consistent under the reduct with that candidate appended; the
// first count above the best so far takes the pass. Once the best count
// equals the number of objects no count can exceed it, so every later pass
// takes the first remaining candidate: they all join the reduct in order.
std::vector<uint32_t> CRoughSet::GrowReduct() {
  std::vector<uint32_t> reduct;
  if (m_nObjects == 0 || m_lstCandidates.empty()) return reduct;
  const CDecisionTable table(m_lstObjects, m_lstCandidates, m_nAttributes);
  CConsistencyCounter counter(table);
  const uint32_t objects = table.DocumentCount();
  std::vector<uint32_t> remaining(m_lstCandidates.size());  // candidate positions, in order
  for (uint32_t p = 0; p < remaining.size(); ++p) remaining[p] = p;

  // A candidate whose column an earlier one of the pass shares counts as
  // much and cannot rise above the best count that one left.
  std::vector<uint32_t> countedInPass(remaining.size(), 0);
  uint32_t best = 0;
  while (!remaining.empty()) {
    const auto pass = static_cast<uint32_t>(reduct.size()) + 1;
    counter.BeginPass(pass);
    size_t chosen = 0;
    for (size_t i = 0; i < remaining.size(); ++i) {
      const uint32_t first = table.FirstOfColumn(remaining[i]);
      if (countedInPass[first] == pass) continue;
      countedInPass[first] = pass;
      if (i % kCountsPerTick == 0) progress::Tick();
      const uint32_t n = counter.CountConsistent(remaining[i]);
      if (n > best) {
        best = n;
        chosen = i;
        if (n == objects) break;
      }
    }
    const uint32_t p = remaining[chosen];
    reduct.push_back(static_cast<uint32_t>(m_lstCandidates[p].nAttribute));
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(chosen));
    if (best == m_nObjects) break;
    if (best >= objects) {
      for (uint32_t q : remaining) reduct.push_back(static_cast<uint32_t>(m_lstCandidates[q].nAttribute));
      remaining.clear();
      break;
    }
    counter.Add(p);
  }

  std::vector<AttributeCandidate> left;
  left.reserve(remaining.size());
  for (uint32_t p : remaining) left.push_back(m_lstCandidates[p]);
  m_lstCandidates = std::move(left);
  return reduct;
}

void CRoughSet::Free() {
  std::vector<std::vector<double>>().swap(m_ppClassCount);
  std::vector<double>().swap(m_pBetweenVariance);
  std::vector<double>().swap(m_pBestClass);
}
