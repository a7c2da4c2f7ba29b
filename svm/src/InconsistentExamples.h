#pragma once
// The rules that set inconsistent training examples aside before the
// decomposition starts again.

#include "TrainingRun.h"

namespace svm_internal {

// Marks every example whose multiplier is at its bound.
Retrain MarkAtBound(TrainingRun& run, int& nInconsistent);
// Marks every example on the wrong side of the hyperplane, or on it.
Retrain MarkMisclassified(TrainingRun& run, int& nInconsistent);
// Marks the first example with the smallest margin below 0.
Retrain MarkWorstMisclassified(TrainingRun& run, int& nInconsistent);

// The rule `nRule` (1, 2, 3; any other marks nothing). Each skips the
// unlabelled examples and those set aside already, adds the ones it marks to
// `nInconsistent`, and returns kRestart when it marked any, else kNone.
Retrain MarkInconsistent(TrainingRun& run, int nRule, int& nInconsistent);

}  // namespace svm_internal
