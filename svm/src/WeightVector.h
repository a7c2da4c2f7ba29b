#pragma once
// The weight vector w of a linear kernel, indexed by feature number
// 1 .. nMaxFeature and 0 wherever nothing was added. It is a dense array while
// that range is within reach of the data it is built from, and a hash map
// beyond it, so that one huge feature number in a small file does not ask for
// gigabytes.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>

struct FeatureWeight;

class CWeightVector {
 public:
  // Empties the vector for the features 1 .. nMaxFeature of data that hold
  // nPairs feature entries in all. Throws std::bad_alloc when memory is short.
  void Reset(int32_t nMaxFeature, int64_t nPairs);

  // w += d x over the features of the array x.
  void AddScaled(const FeatureWeight* x, double d);

  // w . x over the features of the array x, none of them above nMaxFeature.
  double Dot(const FeatureWeight* x) const;

  // w . x over the features of the array x; features above nMaxFeature count 0.
  double DotOverKnown(const FeatureWeight* x) const;

  // Sets the weights at the features of x back to 0.
  void Clear(const FeatureWeight* x);

 private:
  double SparseDot(const FeatureWeight* x) const;

  int32_t m_nMaxFeature = 0;
  std::unique_ptr<double, void (*)(void*)> m_pDense{nullptr, std::free};  // features 0 .. nMaxFeature
  std::unordered_map<int32_t, double> m_sparse;                           // used when m_pDense is null
};
