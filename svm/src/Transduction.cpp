// The transductive step. Unlabelled training examples (label 0 in the file)
// first take the labels of their decision values, the share p of them with
// the largest values positive. Then, each time the optimisation has
// converged, the positive unlabelled example with the smallest decision value
// and the negative one with the largest change places when they lie on the
// wrong sides of each other. For the same hyperplane such a switch lowers
// the hinge loss of the pair, and training again lowers the objective
// further, so the switching ends. When no pair is left, the bounds of the
// unlabelled examples, which start at 1e-5 C, are doubled and the switching
// goes on, until they have reached C.
//
// The driver calls the step with the cycles 0, 1, 2, ...: cycle 0 labels,
// odd cycles switch, even cycles apply the switched labels. Unlabelled
// states: 1 labelled by the step, 2 and 3 to become +1 and -1 at the next
// applying step.

#include "Transduction.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Selection.h"
#include "platform/TextFile.h"

namespace svm_internal {

namespace {

// Labels switched by every learner of the process so far.
std::atomic<int32_t> s_nSwitchCount{0};

// Factor on the bound of the unlabelled examples after a cycle without a switch.
constexpr double kBoundGrowth = 2.0;

// A switched pair must be this much on the wrong sides of each other.
constexpr double kSwitchMargin = 0.0001;

// Start of the searches for the smallest positive and the largest negative
// decision value; an example beyond it is never found.
constexpr double kSearchStart = 99999.0;

// The working tolerance of the switching rounds, and of the last rounds at
// the full bound.
constexpr double kSwitchingTolerance = 0.01;
constexpr double kFinalTolerance = 0.001;

enum UnlabeledState { kLabelled = 0, kUnlabelled = 1, kBecomesPositive = 2, kBecomesNegative = 3 };

// Upper bounds of the unlabelled examples by their current labels.
void SetUnlabeledCosts(TrainingRun& run) {
  const TrainingSettings& learn = run.learn;
  for (int i = 0; i < run.n; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (!run.unlabeled[s]) continue;
    if (run.pLabels[i] == 1) {
      run.learn.pCosts[s] = learn.dUnlabeledCostRatio * learn.dSvmC * learn.dUnlabeledBound;
    } else if (run.pLabels[i] == -1) {
      run.learn.pCosts[s] = learn.dUnlabeledBound * learn.dSvmC;
    }
  }
}

// Cycle 0: the k = round(U p) unlabelled examples with the largest decision
// values become positive, the others negative.
Retrain LabelByDecision(TrainingRun& run, int nUnlabelled, double p) {
  std::vector<double> criterion;
  std::vector<int> candidates;
  for (int i = 0; i < run.n; ++i) {
    if (run.unlabeled[static_cast<size_t>(i)] && run.pLabels[i] == 0) {
      criterion.push_back(run.lin[static_cast<size_t>(i)] - run.model.dThreshold);
      candidates.push_back(i);
    }
  }
  const int r = static_cast<int>(candidates.size());
  const int k = static_cast<int>(nUnlabelled * p + 0.5);
  std::vector<int32_t> top(static_cast<size_t>(std::max(0, std::min(k, r))));
  if (!top.empty()) KeepLargestIndices(criterion.data(), r, top.data(), k);
  for (int32_t j : top) run.pLabels[candidates[static_cast<size_t>(j)]] = 1;
  for (int i : candidates) {
    if (run.pLabels[i] == 0) run.pLabels[i] = -1;
  }
  SetUnlabeledCosts(run);
  return Retrain::kRelabelled;
}

// Even cycles: the labels marked in the last switching cycle take effect.
Retrain ApplySwitchedLabels(TrainingRun& run) {
  for (int i = 0; i < run.n; ++i) {
    int32_t& state = run.unlabeled[static_cast<size_t>(i)];
    if (state == kBecomesPositive || state == kBecomesNegative) {
      run.pLabels[i] = state == kBecomesPositive ? 1 : -1;
      state = kUnlabelled;
    }
  }
  SetUnlabeledCosts(run);
  // The last rounds, at the full bound, are solved to the working tolerance.
  run.learn.dTolerance = run.learn.dUnlabeledBound == 1.0 ? kFinalTolerance : kSwitchingTolerance;
  return Retrain::kRelabelled;
}


// Odd cycles: marks one pair of unlabelled examples for switching (a
// restart), or raises the bound of the unlabelled examples (relabelled), or
// finds nothing left to do. Every other unlabelled example is marked to keep
// its label.
Retrain SwitchLabels(TrainingRun& run) {
  TrainingSettings& learn = run.learn;
  const double b = run.model.dThreshold;
  double uMin = kSearchStart, uMax = -kSearchStart;
  int iMin = -1, iMax = -1;
  for (int i = 0; i < run.n; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (!run.unlabeled[s] || run.inconsistent[s]) continue;
    const double d = run.lin[s] - b;
    if (run.pLabels[i] > 0 && d < uMin) {
      uMin = d;
      iMin = i;
    }
    if (run.pLabels[i] < 0 && d > uMax) {
      uMax = d;
      iMax = i;
    }
  }
  // A pair needs one example of each label.
  const bool bSwitch = iMin >= 0 && iMax >= 0 && uMin < uMax - kSwitchMargin;
  if (bSwitch) {
    run.unlabeled[static_cast<size_t>(iMin)] = kBecomesNegative;
    run.inconsistent[static_cast<size_t>(iMin)] = 1;
    run.unlabeled[static_cast<size_t>(iMax)] = kBecomesPositive;
    run.inconsistent[static_cast<size_t>(iMax)] = 1;
    s_nSwitchCount += 2;
  }
  for (int i = 0; i < run.n; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (!run.unlabeled[s] || run.inconsistent[s]) continue;
    if (run.pLabels[i] > 0) run.unlabeled[s] = kBecomesPositive;
    else if (run.pLabels[i] < 0) run.unlabeled[s] = kBecomesNegative;
  }
  if (bSwitch) return Retrain::kRestart;
  if (learn.dUnlabeledBound < 1.0) {
    learn.dUnlabeledBound = std::min(learn.dUnlabeledBound * kBoundGrowth, 1.0);
    SetUnlabeledCosts(run);
    return Retrain::kRelabelled;
  }
  return Retrain::kNone;
}

}  // namespace

Retrain TransductionStep(TrainingRun& run, int nCycle) {
  TrainingSettings& learn = run.learn;
  int nPositive = 0, nNegative = 0, nUnlabelled = 0, nLabelledByStep = 0;
  for (int i = 0; i < run.n; ++i) {
    const int y = run.pLabels[i];
    if (!run.unlabeled[static_cast<size_t>(i)]) {
      if (y > 0) ++nPositive;
      else ++nNegative;
    } else {
      ++nUnlabelled;
      if (y != 0) ++nLabelledByStep;
    }
  }
  // A negative ratio takes the share of positives among the labelled
  // examples (none without labelled examples); above 1 there would be more
  // positives than examples, and negative bounds.
  double p = learn.dTransductionPosRatio;
  if (!(p >= 0.0)) p = nPositive + nNegative > 0 ? static_cast<double>(nPositive) / (nPositive + nNegative) : 0.0;
  p = std::min(p, 1.0);
  learn.dUnlabeledCostRatio = p > 0.0 ? (1.0 - p) / p : 1.0;

  if (nCycle == 0) return LabelByDecision(run, nUnlabelled, p);
  if (nCycle % 2 == 0) return ApplySwitchedLabels(run);
  const Retrain result = SwitchLabels(run);
  if (result == Retrain::kNone && learn.dUnlabeledBound >= 1.0 && nLabelledByStep == nUnlabelled) {
    std::fill(run.inconsistent.begin(), run.inconsistent.end(), 0);
    for (int32_t& state : run.unlabeled) {
      if (state) state = kUnlabelled;
    }
    CTextFileWriter file;
    if (file.Open(learn.szPredictionFile)) WriteUnlabeledPredictions(run, file);
    std::snprintf(run.report.szMessage, sizeof run.report.szMessage, "Number of switches: %ld\n",
                  static_cast<long>(s_nSwitchCount.load()));
  }
  return result;
}

// One line "value:+1 " or "value:-1 " per unlabelled example, the sign of
// v and |v|: v = y_i (1 - tolerance - a_i / (2 a_max)) for a support vector,
// else its decision value lin_i - b.
void WriteUnlabeledPredictions(const TrainingRun& run, CTextFileWriter& file) {
  const TrainingSettings& learn = run.learn;
  double aMax = learn.dBoundTolerance;
  for (int i = 0; i < run.n; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (run.unlabeled[s] && run.alpha[s] > aMax) aMax = run.alpha[s];
  }
  for (int i = 0; i < run.n; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (!run.unlabeled[s]) continue;
    const double a = run.alpha[s];
    const double v = a > learn.dBoundTolerance ? run.pLabels[i] * ((1.0 - learn.dTolerance) - a / (2.0 * aMax))
                                               : run.lin[s] - run.model.dThreshold;
    if (v > 0.0) file.Printf("%.8g:+1 \n", v);
    else file.Printf("%.8g:-1 \n", std::fabs(v));
  }
  file.Close();
}

}  // namespace svm_internal
