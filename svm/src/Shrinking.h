#pragma once
// Shrinking: examples that stayed optimal at a bound for many iterations are
// set inactive; the multipliers of every shrink step are saved so that their
// linear components can be brought up to date when they are reactivated.

#include <cstdint>
#include <vector>

struct TrainingSettings;

struct ShrinkRecord {
  static constexpr int kHistorySize = 10000;

  std::vector<int32_t> pActive;         // 1 active, 0 shrunk
  std::vector<int32_t> pInactiveSince;  // shrink step at which the example was made inactive
  int32_t nDeactivations = 0;           // shrink steps so far
  std::vector<std::vector<double>> ppHistory;  // multipliers saved at each step; empty when released
};

namespace svm_internal {

// Every example active, no shrink step yet.
void CreateShrinkRecord(ShrinkRecord& shrink, int n);

// Lists the examples whose 0/1 entry is nonzero, ascending, ended by -1.
// Returns their number.
int ComputeIndex(const int32_t* pFlags, int n, int32_t* pIndex);

// Sets inactive every active example not found suboptimal within the last
// nIterToShrink iterations (and every inconsistent one), when at least
// nMinimum of them exist. Rewrites the active list; returns the number active.
int DeactivateOptimalExamples(const TrainingSettings& learn, ShrinkRecord& shrink, int32_t* pActiveList,
                              int nIteration, const int32_t* pLastSuboptimal, int n, int nMinimum,
                              const double* pAlpha, const int32_t* pInconsistent);

}  // namespace svm_internal
