#pragma once
// Partial sort used by the working-set selection.

#include <cstdint>

namespace svm_internal {

// Leaves in `pIndex` the positions of the min(n, r) largest of the r
// criteria, in descending order; among equal criteria the earlier position
// ranks first. Requires n >= 1 when r > n.
void KeepLargestIndices(const double* pCriterion, int r, int32_t* pIndex, int n);

}  // namespace svm_internal
