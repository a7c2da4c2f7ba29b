// Comparisons of the solver state one training run of a learner leaves to
// the next: a category trained by another learner from an equal state is
// trained exactly as it would be by this one.

#include <cstring>

#include "svm/SVM.h"

bool SameSolverLimits(const SolverState& a, const SolverState& b) {
  return a.nPrecisionViolations == b.nPrecisionViolations && a.nMaxIterations == b.nMaxIterations &&
         std::memcmp(&a.dLinDepSensitivity, &b.dLinDepSensitivity, sizeof(double)) == 0 &&
         a.nCapacity == b.nCapacity;
}

bool SameSolverState(const SolverState& a, const SolverState& b) {
  return SameSolverLimits(a, b) && std::memcmp(a.dDual, b.dDual, sizeof a.dDual) == 0;
}
