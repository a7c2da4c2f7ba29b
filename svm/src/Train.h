#pragma once
// One training run: the bounds, the decomposition, the statistics and the
// optional estimates.

#include "TrainingRun.h"

namespace svm_internal {

class CSubproblemSolver;

// Trains the model of `run` (its labels become +1, -1, 0) with `solver`;
// the run's report receives the statistics, and its kernel tally notes a
// kernel value that was not finite.
void Train(TrainingRun& run, CSubproblemSolver& solver);

}  // namespace svm_internal
