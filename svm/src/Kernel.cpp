// Kernels. Every kernel rests on the sparse dot product <a, b>:
//   linear      <a, b>
//   polynomial  (s <a, b> + c)^d
//   radial      exp(-g (|a|^2 - 2 <a, b> + |b|^2))
//   sigmoid     tanh(s <a, b> + c)
//   custom      (<a, b> + 20)^3 exp(-0.0001 |a - b|^2)
// and every kernel value is rounded to single precision. A value that is not
// finite (an overflow, or a setting that gives none) is noted where it is
// computed, so that the run that met it can fail.

#include <cmath>

#include "Kernel.h"

namespace svm_internal {

namespace {

// The constant and the radial factor of the custom kernel.
constexpr double kCustomOffset = 20.0;
constexpr double kCustomGamma = 0.0001;

double CustomKernel(const SvmDoc& a, const SvmDoc& b);

}  // namespace

float Kernel(const KernelSettings& kernel, const SvmDoc& a, const SvmDoc& b, KernelTally& tally) {
  // Counted modulo 2^32, so that a very long run cannot overflow the count.
  tally.nEvaluations = static_cast<int32_t>(static_cast<uint32_t>(tally.nEvaluations) + 1u);
  const double dot = SparseDot(a, b);
  float value = -1.0f;  // of a type outside 0 .. 4
  switch (kernel.nKernelType) {
    case 0:
      value = static_cast<float>(dot);
      break;
    case 1:
      value = static_cast<float>(std::pow(kernel.dScale * dot + kernel.dOffset, static_cast<double>(kernel.nPolyDegree)));
      break;
    case 2:
      value = static_cast<float>(std::exp(-kernel.dRbfGamma * (a.dSquaredLength - 2.0 * dot + b.dSquaredLength)));
      break;
    case 3:
      value = static_cast<float>(std::tanh(kernel.dScale * dot + kernel.dOffset));
      break;
    case 4:
      value = static_cast<float>(CustomKernel(a, b));
      break;
    default:
      break;
  }
  if (!std::isfinite(value)) tally.bNotFinite = true;
  return value;
}

namespace {

// |a - b|^2 by one merge pass: shared features add their squared difference,
// a feature of only one vector adds its weight squared.
double SquaredDistance(const FeatureWeight* a, const FeatureWeight* b) {
  double sum = 0.0;
  while (a->nFeature || b->nFeature) {
    if (a->nFeature && b->nFeature && a->nFeature == b->nFeature) {
      const double diff = a->dWeight - b->dWeight;
      sum += diff * diff;
      ++a;
      ++b;
    } else if (b->nFeature == 0 || (a->nFeature && a->nFeature < b->nFeature)) {
      sum += a->dWeight * a->dWeight;
      ++a;
    } else {
      sum += b->dWeight * b->dWeight;
      ++b;
    }
  }
  return sum;
}

double CustomKernel(const SvmDoc& a, const SvmDoc& b) {
  const double d2 = SquaredDistance(a.pFeatures.get(), b.pFeatures.get());
  const double c = SparseDot(a, b) + kCustomOffset;
  return c * (c * c) * std::exp(-kCustomGamma * d2);
}

}  // namespace

// Sum over the support vectors of alpha_i y_i K(sv_i, x), minus b.
double DecisionValue(const SvmModel& model, const SvmDoc& doc, KernelTally& tally) {
  double sum = 0.0;
  for (int i = 1; i < model.nSvCount; ++i) {
    sum += static_cast<double>(Kernel(model.kernel, *model.ppSupportVectors[i], doc, tally)) * model.pAlpha[i];
  }
  return sum - model.dThreshold;
}

}  // namespace svm_internal
