// One training run: the bounds C_i (C = 1 / mean radius^2 when not given),
// the decomposition, the training statistics and the optional xi/alpha and
// leave-one-out estimates.

#include "Train.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Decomposition.h"
#include "Estimates.h"

namespace svm_internal {

namespace {

// Shrinking never starts under transduction: an example must stay optimal
// this many iterations first.
constexpr int32_t kNoShrinking = 99999999;

// Resets the model for n examples: each array takes n + 2 entries, and position 0 of the support
// vectors stays empty, so nSvCount starts at 1. The value -1 in the estimates marks them as not
// computed.
void InitialiseModel(TrainingRun& run) {
  SvmModel& model = run.model;
  const size_t nSize = static_cast<size_t>(run.n) + 2;
  model.nSvCount = 1;
  model.nAtUpperBound = 0;
  model.dThreshold = 0.0;
  model.ppSupportVectors.assign(nSize, nullptr);
  model.pAlpha.assign(nSize, 0.0);
  model.pIndex.assign(nSize, -1);
  model.nMaxFeature = run.nMaxFeature;
  model.nDocCount = run.n;
  model.kernel = run.kernel;
  model.dLooError = model.dLooRecall = model.dLooPrecision = -1.0;
  model.dXaError = model.dXaRecall = model.dXaPrecision = -1.0;
}

// Leave-one-out: an example whose a_i rho R^2 + xi_i < 1 cannot be an error,
// one with xi_i > 1 always is; every other one is held out (C_i = 0) and the
// problem solved again from the current multipliers.
void EstimateLeaveOneOut(TrainingRun& run, CSubproblemSolver& solver, double r2) {
  const int n = run.n;
  TrainingSettings& learn = run.learn;
  // The multipliers of the full solution decide which examples need a retrain; each retrain
  // overwrites run.alpha.
  const std::vector<double> savedAlpha = run.alpha;
  std::vector<double> slack(static_cast<size_t>(n));
  int nPositive = 0;
  for (int i = 0; i < n; ++i) {
    // Slack xi_i = 1 - y_i (lin_i - b) of the full solution. For example, y = +1 and lin - b = 0.4
    // give 0.6.
    slack[static_cast<size_t>(i)] = 1.0 - (run.lin[static_cast<size_t>(i)] - run.model.dThreshold) * run.pLabels[i];
    if (run.pLabels[i] > 0) ++nPositive;
  }
  int nErrors = 0, nPosErrors = 0, nNegErrors = 0;
  auto count = [&](int i) {
    ++nErrors;
    if (run.pLabels[i] > 0) ++nPosErrors;
    else ++nNegErrors;
  };
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    // For example, a_i = 0.2, rho = 1, R^2 = 2 and xi = 0.5 give 0.4 + 0.5 < 1, so the example
    // counts as correct without a retrain.
    if (savedAlpha[s] * learn.dRho * r2 + slack[s] < 1.0) continue;
    if (slack[s] > 1.0) {
      count(i);
      continue;
    }
    const double dCost = learn.pCosts[s];
    // Holding the example out: with C_i = 0 its multiplier must go to 0. Marking it active lets
    // the decomposition reach it again.
    learn.pCosts[s] = 0.0;
    run.shrink.pActive[s] = 1;
    double dMaxDiff = 0.0;
    // Solves again from the current multipliers, restarting from the removal of example i.
    CDecomposition(run, solver).RunDecomposition(dMaxDiff, i, Retrain::kRestart);
    // A held-out error keeps C_i = 0, so it stays out of every later retrain. A correct example
    // gets its bound back.
    if ((run.lin[s] - run.model.dThreshold) * run.pLabels[i] < 0.0) count(i);
    else learn.pCosts[s] = dCost;
  }
  double dMaxDiff = 0.0;
  // Reoptimises once more with the bounds as they now stand, so the errors found above stay held
  // out.
  CDecomposition(run, solver).RunDecomposition(dMaxDiff, -1, Retrain::kContinue);
  run.model.dLooError = nErrors * 100.0 / n;
  run.model.dLooRecall = (1.0 - static_cast<double>(nPosErrors) / nPositive) * 100.0;
  // For example, 20 positives, 2 positive errors and 3 negative errors give 18 / 21 * 100, about
  // 85.7.
  run.model.dLooPrecision = static_cast<double>(nPositive - nPosErrors) / (nPositive - nPosErrors + nNegErrors) * 100.0;
}

}  // namespace

void Train(TrainingRun& run, CSubproblemSolver& solver) {
  TrainingSettings& learn = run.learn;
  const int n = run.n;
  run.report.kernelValues = KernelTally();
  learn.nMaxFeature = run.nMaxFeature;
  // A number of new variables below 2 or above q falls back to q. For example, q = 10 turns 12
  // into 10.
  if (learn.nNewVarsInQp < 2 || learn.nNewVarsInQp > learn.nMaxQpSize) learn.nNewVarsInQp = learn.nMaxQpSize;
  CreateShrinkRecord(run.shrink, n);
  run.alpha.assign(static_cast<size_t>(n), 0.0);
  run.lin.assign(static_cast<size_t>(n), 0.0);
  run.inconsistent.assign(static_cast<size_t>(n), 0);
  run.unlabeled.assign(static_cast<size_t>(n), 0);
  learn.pCosts.assign(static_cast<size_t>(n), 0.0);
  InitialiseModel(run);

  // The largest radius enters the leave-one-out test as r2. The mean radius sets C when none is
  // given: a mean radius of 2 gives C = 0.25.
  const double r = MaxDocumentRadius(n, run.kernel, run.pDocs, run.report.kernelValues);
  const double rMean = MeanDocumentRadius(n, run.kernel, run.pDocs, run.report.kernelValues);
  const double r2 = r * r;
  // Documents of length 0 only (or none) leave no scale to derive C from.
  if (learn.dSvmC == 0.0) learn.dSvmC = rMean > 0.0 ? 1.0 / (rMean * rMean) : 1.0;

  int nPositive = 0, nNegative = 0;
  bool bTransductive = false;
  for (int i = 0; i < n; ++i) {
    const int nLabel = run.pLabels[i];
    if (nLabel > 0) {
      // C_i is C times the cost ratio times |label|, so a label of +3 weighs three times a label
      // of +1. The label itself becomes +1.
      learn.pCosts[static_cast<size_t>(i)] = learn.dSvmC * learn.dCostRatio * std::abs(nLabel);
      run.pLabels[i] = 1;
      ++nPositive;
    } else if (nLabel < 0) {
      learn.pCosts[static_cast<size_t>(i)] = learn.dSvmC * std::abs(nLabel);
      run.pLabels[i] = -1;
      ++nNegative;
    } else {
      run.unlabeled[static_cast<size_t>(i)] = 1;
      bTransductive = true;
    }
  }
  // Unlabelled examples turn on transduction, under which no example is shrunk and no
  // leave-one-out estimate is made.
  if (bTransductive) {
    learn.nIterToShrink = kNoShrinking;
    learn.nComputeLoo = 0;
  }
  if (learn.nRemoveInconsistent || nPositive == 1 || nNegative == 1) learn.nComputeLoo = 0;

  double dMaxDiff = 0.0;
  // The report holds one less than the count the decomposition returns.
  run.report.nIterations = CDecomposition(run, solver).RunDecomposition(dMaxDiff, -1, Retrain::kContinue) - 1;
  run.report.nMisclassified = 0;
  for (int i = 0; i < n; ++i) {
    // A decision value of exactly 0 counts as misclassified, and so does any example whose label
    // is still 0.
    if ((run.lin[static_cast<size_t>(i)] - run.model.dThreshold) * run.pLabels[i] <= 0.0) ++run.report.nMisclassified;
  }
  run.report.dMaxDiff = dMaxDiff;
  if (!learn.nSkipFinalOptCheck && !learn.nRemoveInconsistent && !bTransductive) {
    EstimateXiAlpha(run, run.model.dXaError, run.model.dXaRecall, run.model.dXaPrecision);
  }
  if (learn.nComputeLoo) EstimateLeaveOneOut(run, solver, r2);
}

}  // namespace svm_internal
