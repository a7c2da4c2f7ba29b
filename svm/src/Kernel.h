#pragma once
// The kernel functions of the learner and the decision value of a kernel model.

#include <cstdint>

#include "SvmRecords.h"

namespace svm_internal {

// K(a, b) of `kernel`, rounded to single precision; -1 for a type outside
// 0 .. 4. Adds one to `nEvaluations` (modulo 2^32) whatever the type.
float Kernel(const KernelSettings& kernel, const SvmDoc& a, const SvmDoc& b, int32_t& nEvaluations);

// Sum over the support vectors of alpha_i y_i K(sv_i, x), minus b; the
// kernel values are counted in `nEvaluations`.
double DecisionValue(const SvmModel& model, const SvmDoc& doc, int32_t& nEvaluations);

}  // namespace svm_internal
