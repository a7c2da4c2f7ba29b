#pragma once
// Sparse vectors: (feature, weight) entries in strictly ascending feature
// order, and their one merging dot product.

#include <cstdint>
#include <vector>

// One entry of a sparse vector.
struct FeatureWeight {
  int32_t nFeature;  // the feature's number
  double dWeight;    // the feature's value

  friend bool operator==(const FeatureWeight&, const FeatureWeight&) = default;
};

// A sorted sparse vector: entries in strictly ascending nFeature.
using SparseVector = std::vector<FeatureWeight>;

// <a, b> of the sorted entries [a, aEnd) and [b, bEnd) by one merge pass:
// the products of the shared features, summed in ascending feature order.
inline double SparseDot(const FeatureWeight* a, const FeatureWeight* aEnd, const FeatureWeight* b,
                        const FeatureWeight* bEnd) {
  double sum = 0.0;
  while (a != aEnd && b != bEnd) {
    if (a->nFeature == b->nFeature) {
      sum += a->dWeight * b->dWeight;
      ++a;
      ++b;
    } else if (a->nFeature < b->nFeature) {
      ++a;
    } else {
      ++b;
    }
  }
  return sum;
}

inline double SparseDot(const SparseVector& a, const SparseVector& b) {
  return SparseDot(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}
