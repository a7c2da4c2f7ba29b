/*
 * Sets aside labelled examples, judged by their multiplier or by their margin y (lin - b). A
 * kRestart returned here makes the decomposition loop zero the multipliers of the marked examples
 * and start again.
 */
#include "InconsistentExamples.h"

namespace svm_internal {

Retrain MarkAtBound(TrainingRun& run, int& nInconsistent) {
  Retrain result = Retrain::kNone;
  for (int i = 0; i < run.n; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (run.inconsistent[s] || run.unlabeled[s]) continue;
    // A multiplier within dBoundTolerance of its cost counts as at bound: with C = 1 and a
    // tolerance of 0.001, a = 0.9995 is marked.
    if (run.alpha[s] >= run.learn.pCosts[s] - run.learn.dBoundTolerance) {
      run.inconsistent[s] = 1;
      ++nInconsistent;
      result = Retrain::kRestart;
    }
  }
  return result;
}

Retrain MarkMisclassified(TrainingRun& run, int& nInconsistent) {
  Retrain result = Retrain::kNone;
  for (int i = 0; i < run.n; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (run.inconsistent[s] || run.unlabeled[s]) continue;
    // A margin of exactly 0, an example on the hyperplane, is marked too.
    if ((run.lin[s] - run.model.dThreshold) * run.pLabels[i] <= 0.0) {
      run.inconsistent[s] = 1;
      ++nInconsistent;
      result = Retrain::kRestart;
    }
  }
  return result;
}

Retrain MarkWorstMisclassified(TrainingRun& run, int& nInconsistent) {
  int nWorst = -1;
  double dWorst = 0.0;
  for (int i = 0; i < run.n; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (run.inconsistent[s] || run.unlabeled[s]) continue;
    const double d = (run.lin[s] - run.model.dThreshold) * run.pLabels[i];
    // dWorst starts at 0 and the test is strict, so only negative margins qualify and ties keep
    // the earliest example.
    if (d < dWorst) {
      dWorst = d;
      nWorst = i;
    }
  }
  if (nWorst < 0) return Retrain::kNone;
  run.inconsistent[static_cast<size_t>(nWorst)] = 1;
  ++nInconsistent;
  return Retrain::kRestart;
}

Retrain MarkInconsistent(TrainingRun& run, int nRule, int& nInconsistent) {
  switch (nRule) {
    case 1: return MarkAtBound(run, nInconsistent);
    case 2: return MarkMisclassified(run, nInconsistent);
    case 3: return MarkWorstMisclassified(run, nInconsistent);
    default: return Retrain::kNone;
  }
}

}  // namespace svm_internal
