#pragma once
// The kernel functions of the learner and the decision value of a kernel model.

#include <cstdint>

#include "SvmRecords.h"

// What the kernel values of one training run or one classification met.
struct KernelTally {
  int32_t nEvaluations = 0;  // kernel values computed, counted modulo 2^32
  bool bNotFinite = false;   // one of them was infinite or not a number
};

namespace svm_internal {

// K(a, b) of `kernel`, rounded to single precision; -1 for a type outside
// 0 .. 4. Adds one to tally.nEvaluations (modulo 2^32) whatever the type,
// and sets tally.bNotFinite when the value is not finite. Every kernel value
// of the learner is computed here, so this is its one finiteness check.
float Kernel(const KernelSettings& kernel, const SvmDoc& a, const SvmDoc& b, KernelTally& tally);

// Sum over the support vectors of alpha_i y_i K(sv_i, x), minus b; the
// kernel values are counted in `tally`.
double DecisionValue(const SvmModel& model, const SvmDoc& doc, KernelTally& tally);

}  // namespace svm_internal
