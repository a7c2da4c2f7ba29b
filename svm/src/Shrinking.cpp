/*
 * Shrinking bookkeeping for training runs. DeactivateOptimalExamples removes long-optimal or
 * inconsistent examples from the active list and saves all multipliers for that step.
 * RestoreShrunkExamples walks the saved steps newest first, adds to each shrunk example's lin the
 * effect of multipliers changed since its step, then reactivates examples whose conditions fail or
 * nearly fail. pInactiveSince holds slot numbers in ppHistory, so a shrunk example can be caught
 * up only while its slot's snapshot is kept.
 */
#include "Shrinking.h"

#include "Decomposition.h"
#include "KernelCache.h"

namespace svm_internal {

void CreateShrinkRecord(ShrinkRecord& shrink, int n) {
  shrink.pActive.assign(static_cast<size_t>(n), 1);
  shrink.pInactiveSince.assign(static_cast<size_t>(n), 0);
  shrink.nDeactivations = 0;
  shrink.ppHistory.clear();
  shrink.ppHistory.resize(ShrinkRecord::kHistorySize);
}

// pIndex needs n + 1 entries for the indices and the -1 terminator; with no flag set it holds only
// -1.
int ComputeIndex(const int32_t* pFlags, int n, int32_t* pIndex) {
  int nCount = 0;
  for (int i = 0; i < n; ++i)
    if (pFlags[i]) pIndex[nCount++] = i;
  pIndex[nCount] = -1;
  return nCount;
}

int DeactivateOptimalExamples(const TrainingSettings& learn, ShrinkRecord& shrink, int32_t* pActiveList,
                              int nIteration, const int32_t* pLastSuboptimal, int n, int nMinimum,
                              const double* pAlpha, const int32_t* pInconsistent) {
  int nActive = 0, nCandidates = 0;
  for (const int32_t* p = pActiveList; *p >= 0; ++p) {
    ++nActive;
    // Example: with nIterToShrink 100 at iteration 250, an example last suboptimal at 140
    // qualifies, since 110 > 100.
    if (nIteration - pLastSuboptimal[*p] > learn.nIterToShrink || pInconsistent[*p]) ++nCandidates;
  }
  // The history has room for a fixed number of steps; beyond it nothing more is shrunk.
  if (nCandidates < nMinimum || shrink.nDeactivations >= ShrinkRecord::kHistorySize) return nActive;
  // The snapshot goes into the slot numbered by this step, the same number stored in
  // pInactiveSince below.
  shrink.ppHistory[static_cast<size_t>(shrink.nDeactivations)].assign(pAlpha, pAlpha + n);
  for (const int32_t* p = pActiveList; *p >= 0; ++p) {
    if (nIteration - pLastSuboptimal[*p] > learn.nIterToShrink || pInconsistent[*p]) {
      shrink.pActive[static_cast<size_t>(*p)] = 0;
      shrink.pInactiveSince[static_cast<size_t>(*p)] = shrink.nDeactivations;
    }
  }
  // The list is rebuilt over all n flags, so it comes out ascending.
  nActive = ComputeIndex(shrink.pActive.data(), n, pActiveList);
  // Three more -1 follow the terminator, so pActiveList must hold at least nActive + 4 entries.
  for (int k = 1; k < 4; ++k) pActiveList[nActive + k] = -1;
  ++shrink.nDeactivations;
  return nActive;
}

// Brings lin of the examples made inactive at step t up to date with the
// multipliers that changed since: lin_j += sum_i (alpha_i - alpha_i^(t)) y_i K_ij.
namespace {

void CatchUpLinear(TrainingRun& run, DecompositionBuffers& work, const std::vector<double>& history,
                          const int32_t* pChanged, const int32_t* pInactive) {
  CWeightVector& w = work.weights;
  for (const int32_t* p = pChanged; *p >= 0; ++p) {
    const double d = (run.alpha[static_cast<size_t>(*p)] - history[static_cast<size_t>(*p)]) * run.pLabels[*p];
    w.AddScaled(run.pDocs[*p].pFeatures.get(), d);
  }
  // With w = sum_i (alpha_i - alpha_i^(t)) y_i x_i, one dot product per inactive example gives its
  // whole correction under the linear kernel.
  for (const int32_t* p = pInactive; *p >= 0; ++p) run.lin[static_cast<size_t>(*p)] += w.Dot(run.pDocs[*p].pFeatures.get());
  ClearWeights(run, pChanged, w);
}

}  // namespace

void CDecomposition::RestoreShrunkExamples(double& dMaxDiff) {
  TrainingRun& run = m_run;
  DecompositionBuffers& work = m_work;
  const int n = run.n;
  ShrinkRecord& shrink = run.shrink;
  std::vector<int32_t> changed(static_cast<size_t>(n)), inactive(static_cast<size_t>(n));
  std::vector<int32_t> changedList(static_cast<size_t>(n) + 11), inactiveList(static_cast<size_t>(n) + 11);
  // The walk stops at the first released snapshot, so after an earlier restore only the newest
  // step is replayed.
  for (int t = shrink.nDeactivations - 1; t >= 0 && !shrink.ppHistory[static_cast<size_t>(t)].empty(); --t) {
    const std::vector<double>& history = shrink.ppHistory[static_cast<size_t>(t)];
    for (int i = 0; i < n; ++i) {
      inactive[static_cast<size_t>(i)] = !shrink.pActive[static_cast<size_t>(i)] && shrink.pInactiveSince[static_cast<size_t>(i)] == t;
      changed[static_cast<size_t>(i)] = run.alpha[static_cast<size_t>(i)] != history[static_cast<size_t>(i)];
    }
    ComputeIndex(changed.data(), n, changedList.data());
    ComputeIndex(inactive.data(), n, inactiveList.data());
    if (run.IsLinear()) {
      CatchUpLinear(run, work, history, changedList.data(), inactiveList.data());
      continue;
    }
    for (const int32_t* p = changedList.data(); *p >= 0; ++p) {
      const int i = *p;
      FetchKernelRow(run.pCache, run.pDocs, i, inactiveList.data(), work.kernelRow.data(), run.kernel,
                     run.report.kernelValues);
      for (const int32_t* q = inactiveList.data(); *q >= 0; ++q) {
        const double k = work.kernelRow[static_cast<size_t>(*q)];
        run.lin[static_cast<size_t>(*q)] +=
            run.pLabels[i] * (k * run.alpha[static_cast<size_t>(i)] - k * history[static_cast<size_t>(i)]);
      }
    }
  }
  const double dEpsA = run.learn.dBoundTolerance, b = run.model.dThreshold;
  dMaxDiff = 0.0;
  for (int i = 0; i < n; ++i) {
    // Every example is dated to the newest step, whose snapshot becomes the current multipliers
    // below, so a later restore replays only changes made after this one.
    shrink.pInactiveSince[static_cast<size_t>(i)] = shrink.nDeactivations - 1;
    if (run.inconsistent[static_cast<size_t>(i)]) continue;
    const double d = (run.lin[static_cast<size_t>(i)] - b) * run.pLabels[i];
    const double a = run.alpha[static_cast<size_t>(i)], c = run.learn.pCosts[static_cast<size_t>(i)] - dEpsA;
    double dViolation = 0.0;
    // Example: alpha at its lower bound with y(lin - b) = 0.7 gives a violation of 0.3.
    if (a > dEpsA && d > 1.0) dViolation = d - 1.0;
    else if (a < c && d < 1.0) dViolation = 1.0 - d;
    if (dViolation > dMaxDiff) dMaxDiff = dViolation;
    const double dShrink = run.learn.dShrinkTolerance;
    // Flags are only ever set here. An example stays shrunk only at a bound and beyond the margin
    // by at least dShrinkTolerance, e.g. at zero with d >= 1 + dShrinkTolerance.
    if ((a > dEpsA && a < c) || (a <= dEpsA && d < 1.0 + dShrink) || (a >= c && d > 1.0 - dShrink)) {
      shrink.pActive[static_cast<size_t>(i)] = 1;
    }
  }
  if (shrink.nDeactivations >= 1) {
    shrink.ppHistory[static_cast<size_t>(shrink.nDeactivations - 1)] = run.alpha;
    for (int t = shrink.nDeactivations - 2; t >= 0 && !shrink.ppHistory[static_cast<size_t>(t)].empty(); --t) {
      shrink.ppHistory[static_cast<size_t>(t)].clear();
      shrink.ppHistory[static_cast<size_t>(t)].shrink_to_fit();
    }
  }
}

}  // namespace svm_internal
