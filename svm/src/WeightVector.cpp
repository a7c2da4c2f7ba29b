#include "WeightVector.h"

#include <algorithm>
#include <new>

#include "SvmRecords.h"

// The dense array costs 8 bytes per feature number; the data cost 16 bytes
// per entry. Below this many feature numbers it is dense whatever the data.
static constexpr int64_t kDenseFloor = int64_t{1} << 20;

void CWeightVector::Reset(int32_t nMaxFeature, int64_t nPairs) {
  m_nMaxFeature = nMaxFeature;
  m_pDense.reset();
  m_sparse.clear();
  const int64_t nSize = int64_t{nMaxFeature} + 1;
  if (nSize > std::max(kDenseFloor, 2 * nPairs)) return;
  // calloc: the pages of features that never occur are never touched.
  m_pDense.reset(static_cast<double*>(std::calloc(static_cast<size_t>(nSize), sizeof(double))));
  if (!m_pDense) throw std::bad_alloc();
}

void CWeightVector::AddScaled(const FeatureWeight* x, double d) {
  if (double* w = m_pDense.get()) {
    for (; x->nFeature; ++x) w[x->nFeature] += d * x->dWeight;
    return;
  }
  for (; x->nFeature; ++x) m_sparse[x->nFeature] += d * x->dWeight;
}

double CWeightVector::SparseDot(const FeatureWeight* x) const {
  double sum = 0.0;
  for (; x->nFeature; ++x) {
    const auto it = m_sparse.find(x->nFeature);
    if (it != m_sparse.end()) sum += it->second * x->dWeight;
  }
  return sum;
}

double CWeightVector::Dot(const FeatureWeight* x) const {
  const double* w = m_pDense.get();
  if (!w) return SparseDot(x);
  double sum = 0.0;
  for (; x->nFeature; ++x) sum += w[x->nFeature] * x->dWeight;
  return sum;
}

double CWeightVector::DotOverKnown(const FeatureWeight* x) const {
  const double* w = m_pDense.get();
  if (!w) return SparseDot(x);  // features above nMaxFeature are not in the map
  double sum = 0.0;
  for (; x->nFeature; ++x)
    if (x->nFeature <= m_nMaxFeature) sum += w[x->nFeature] * x->dWeight;
  return sum;
}

void CWeightVector::Clear(const FeatureWeight* x) {
  if (double* w = m_pDense.get()) {
    for (; x->nFeature; ++x) w[x->nFeature] = 0.0;
    return;
  }
  for (; x->nFeature; ++x) m_sparse.erase(x->nFeature);
}
