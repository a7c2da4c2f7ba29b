#pragma once
// The rough-set reduction that ranks the terms of a training corpus for the
// rough-set feature-selection method. Its input is a decision table: one
// object per training document, holding the document's category (the
// decision) and the terms it contains (attributes of value 1; an attribute
// that is absent has the value 0).
//
// With count[k][j] the documents of category k holding attribute j, the
// candidates C are the attributes whose population variance over the K
// counts exceeds 0.01, largest variance first (equal variances in ascending
// attribute order). Under an attribute list S two documents u and v of
// categories cu < cv conflict when
//     differences(S, u, v) / |S| < threshold = 0.9 * min / |C|,
// where min is the least number of candidates on which any two documents of
// different categories differ; u is consistent when no document of a higher
// category conflicts with it. The reduct grows greedily: each pass appends
// the first candidate that raises the number of consistent documents the
// most above the best count of all earlier passes, or the first remaining
// candidate when none raises it, until that count reaches N or the
// candidates run out.

#include <cstdint>
#include <utility>
#include <vector>

// The attributes of one object: (attribute index, value) pairs in ascending
// attribute order, each attribute at most once. An attribute not listed, or
// listed with the value 0, has the value 0.
using AttributeValues = std::vector<std::pair<uint32_t, uint32_t>>;

// One training document of the decision table.
struct RoughSetObject {
  uint32_t nDecision = 0;         // its 0-based category index
  AttributeValues mapAttributes;  // its terms, each with the value 1
};

// One candidate attribute.
struct AttributeCandidate {
  int32_t nAttribute = 0;  // the attribute index
  int32_t nCategory = 0;   // the lowest category with the largest count
  double dVariance = 0.0;  // the population variance of its per-category counts
};

class CRoughSet {
 public:
  CRoughSet() = default;
  CRoughSet(const CRoughSet&) = delete;
  CRoughSet& operator=(const CRoughSet&) = delete;

  // Ranks the candidate attributes of the table: the reduct members in the
  // order they were chosen, then the other candidates by variance. Sets
  // `nReductSize` to the number of reduct members and replaces `tags` with
  // one category tag per ranked attribute: -1 for a reduct member, otherwise
  // the attribute's best category. Every object keeps only its candidate
  // attributes. Never fails: a table without candidates gives an empty
  // ranking, N = 0 a ranking without a reduct.
  //
  // The objects are expected in ascending category order, as the engine
  // lists them; a document is judged against every document of a higher
  // category. Counts ignore attributes from m_nAttributes up and categories
  // from m_nClasses up.
  std::vector<uint32_t> Reduce(uint32_t& nReductSize, std::vector<int32_t>& tags);

  uint32_t m_nAttributes = 0;  // M: attributes 0 .. M-1, the positions of the term table
  uint32_t m_nObjects = 0;     // N: training documents; the reduct grows until N are consistent
  uint32_t m_nClasses = 0;     // K: categories
  std::vector<RoughSetObject> m_lstObjects;

 private:
  void Allocate();
  // count[k][j]: the sum of the values of attribute j over the objects of category k.
  void CountCategories();
  // The variance and the best category of every attribute's counts.
  void ComputeVariance();
  // Splits the attributes into candidates (variance above 0.01, sorted) and dropped ones.
  void ChooseCandidates();
  // Leaves every object with its candidate attributes of nonzero value only.
  void RemoveDropped();
  // Grows the reduct; each member leaves the candidate list.
  std::vector<uint32_t> GrowReduct();
  void Free();

  // Exist only while Reduce runs.
  std::vector<std::vector<double>> m_ppClassCount;  // K rows of M counts
  std::vector<double> m_pBetweenVariance;           // M variances
  std::vector<double> m_pBestClass;                 // M category indices

  // After a reduction: the candidates that did not join the reduct, and the
  // dropped attributes in ascending order.
  std::vector<AttributeCandidate> m_lstCandidates;
  std::vector<uint32_t> m_lstDropped;
};
