// The decomposition loop. The dual problem
//   max  sum_i a_i - 1/2 sum_ij a_i a_j y_i y_j K_ij
//   s.t. 0 <= a_i <= C_i  and, with a threshold, sum_i y_i a_i = 0
// is solved by repeatedly optimising a working set of at most q multipliers
// with all others fixed. The loop stops when no active example violates
//   a_i = 0 -> y_i f(x_i) >= 1,  0 < a_i < C_i -> = 1,  a_i = C_i -> <= 1
// (f(x) = lin(x) - b) by more than the tolerance; for the linear kernel the
// tolerance starts at 2 and halves towards its target whenever it would stop.

#include "Decomposition.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "InconsistentExamples.h"
#include "KernelCache.h"
#include "SubproblemSolver.h"
#include "Transduction.h"
#include "platform/Progress.h"

DecompositionBuffers::DecompositionBuffers(int n, int q, bool bLinear)
    : chosen(static_cast<size_t>(n), 0),
      lastSuboptimal(static_cast<size_t>(n), 1),
      alphaOld(static_cast<size_t>(n), 0.0),
      kernelRow(bLinear ? 0 : static_cast<size_t>(n), 0.0f),
      workingSet(static_cast<size_t>(n) + 11, -1),
      activeList(static_cast<size_t>(n) + 11, -1),
      criterion(static_cast<size_t>(n) + 11, 0.0),
      selected(static_cast<size_t>(n) + static_cast<size_t>(q) + 11, 0),
      keys(static_cast<size_t>(n) + 11, 0),
      qpStorage(static_cast<size_t>(q) * static_cast<size_t>(q) + 5 * static_cast<size_t>(q) + 1, 0.0) {
  double* p = qpStorage.data();
  qp.pEqCoef = p; p += q;
  qp.pEqConst = p; p += 1;
  qp.pHessian = p; p += static_cast<ptrdiff_t>(q) * q;
  qp.pLinear = p; p += q;
  qp.pStart = p; p += q;
  qp.pLow = p; p += q;
  qp.pUp = p;
}

namespace svm_internal {

// Lowers the multipliers of the first examples on the side that is too heavy.
void CDecomposition::RestoreEquality() {
  TrainingRun& run = m_run;
  DecompositionBuffers& work = m_work;
  double eq = 0.0;
  for (int i = 0; i < run.n; ++i) eq += run.pLabels[i] * run.alpha[static_cast<size_t>(i)];
  for (int i = 0; i < run.n && std::fabs(eq) > run.learn.dBoundTolerance; ++i) {
    const int y = run.pLabels[i];
    double& a = run.alpha[static_cast<size_t>(i)];
    if (eq * y > 0.0 && a > 0.0) {
      work.chosen[static_cast<size_t>(i)] = kMarkEquality;
      ++work.nChosen;
      if (eq * y > a) {
        eq -= y * a;
        a = 0.0;
      } else {
        a -= eq * y;
        eq = 0.0;
      }
    }
  }
}

CDecomposition::CDecomposition(TrainingRun& run, CSubproblemSolver& solver)
    : m_run(run), m_solver(solver), m_work(run.n, run.learn.nMaxQpSize, run.IsLinear()) {}

void CDecomposition::SelectWorkingSet(Retrain retrain, int nHeldOut) {
  TrainingRun& run = m_run;
  DecompositionBuffers& work = m_work;
  const int q = run.learn.nMaxQpSize, nNew = run.learn.nNewVarsInQp;
  const int nStay = std::max(1, q / std::max(1, std::min(q, nNew)));
  int nKept = 0;
  for (size_t jj = 0; work.workingSet[jj] >= 0; ++jj) {
    const int j = work.workingSet[jj];
    if (work.chosen[static_cast<size_t>(j)] < nStay && !run.inconsistent[static_cast<size_t>(j)] && j != nHeldOut) {
      ++work.chosen[static_cast<size_t>(j)];
      work.workingSet[static_cast<size_t>(nKept++)] = j;
    } else {
      work.chosen[static_cast<size_t>(j)] = 0;
      --work.nChosen;
    }
  }
  work.workingSet[static_cast<size_t>(nKept)] = -1;

  if (retrain == Retrain::kRestart) {
    for (size_t jj = 0; work.workingSet[jj] >= 0; ++jj) work.chosen[static_cast<size_t>(work.workingSet[jj])] = 0;
    work.nChosen = 0;
    for (int i = 0; i < run.n; ++i) {
      if ((run.inconsistent[static_cast<size_t>(i)] || i == nHeldOut) && run.alpha[static_cast<size_t>(i)] != 0.0) {
        run.alpha[static_cast<size_t>(i)] = 0.0;
        work.chosen[static_cast<size_t>(i)] = kMarkSetAside;
        ++work.nChosen;
      }
    }
    if (run.learn.nBiasedHyperplane) RestoreEquality();
    ComputeIndex(work.chosen.data(), run.n, work.workingSet.data());
    return;
  }
  if (!run.IsLinear() && run.pCache && std::min(nNew, q) >= 4) {
    work.nCacheSelected = SelectFromCache(std::min(q - work.nChosen, nNew / 2));
    work.nChosen += work.nCacheSelected;
  }
  work.nChosen += SelectBySteepestGradient(std::min(q - work.nChosen, nNew - work.nCacheSelected));
}

namespace {

// The working tolerance of a linear kernel at the start of a call, after
// examples were set aside, and after a transductive step; it halves towards
// its target whenever the loop would stop. Non-linear kernels start at the
// target itself.
constexpr double kLinearStartTolerance = 2.0;
constexpr double kLinearRelabelledTolerance = 1.0;

// The shrinking margin at the start of a call.
constexpr double kStartShrinkTolerance = 2.0;

// Shrinking runs every this many iterations, when at least a tenth of the
// active examples (and at least 100) can be shrunk; with a cache, columns of
// a tenth of the active examples (at least 500) are dropped at a time.
constexpr int kShrinkInterval = 10;
constexpr int kShrinkShare = 10;
constexpr int kShrinkMinimum = 100;
constexpr int kDropMinimum = 500;

// Limits that end a decomposition which does not converge: under a kernel
// that is not positive semi-definite the multipliers can cycle, and a
// subproblem far from unit scale can make the solver crawl. Converging runs
// stay far below each of them.
constexpr int kStallLimit = 1000;                // iterations without a new lowest violation
constexpr int64_t kIterationsBase = 10000;       // iterations of one call: this
constexpr int64_t kIterationsPerExample = 100;   //   plus this per example
// Dual steps of the solver in one call: 2^21 and 2^12 per example at the
// start, and 2^16 more with every iteration. Converging runs take 12,000 to
// 40,000 steps per iteration on average, and a transductive run's single
// iteration up to 540,000 while its unlabelled examples' bounds are small; a
// badly scaled subproblem or an indefinite kernel takes millions in every one.
constexpr int64_t kSolverStepsBase = int64_t{1} << 21;
constexpr int64_t kSolverStepsPerExample = int64_t{1} << 12;
constexpr int64_t kSolverStepsPerIteration = int64_t{1} << 16;

// The lowest violation of the loop so far and the iterations since it was reached.
struct ViolationWatch {
  double dLowest = HUGE_VAL;
  int nSinceLowest = 0;

  void Record(double dViolation) {
    if (dViolation < dLowest) {
      dLowest = dViolation;
      nSinceLowest = 0;
    } else {
      ++nSinceLowest;
    }
  }
  // The conditions changed (examples came back, or were set aside): the old low no longer compares.
  void Restart() { *this = ViolationWatch(); }
  bool Stalled() const { return nSinceLowest >= kStallLimit; }
};

// The tolerance schedule after a pass that found no violation: follow the
// violation down, halve towards the target, never go below the target.
Retrain AdjustTolerance(TrainingSettings& learn, double dMaxDiff, double dTarget, Retrain retrain, bool& bNoShrink) {
  if (retrain == Retrain::kNone) {
    if (learn.dTolerance > dMaxDiff) learn.dTolerance = dMaxDiff;
    if (learn.dTolerance > dTarget) {
      learn.dTolerance /= 2.0;
      retrain = Retrain::kContinue;
      bNoShrink = true;
    }
  }
  if (learn.dTolerance < dTarget) learn.dTolerance = dTarget;
  return retrain;
}

}  // namespace

// Drops cache columns of shrunk examples once the support vectors no longer
// fit the cache.
int CDecomposition::ShrinkActiveSet(int nActive, int nSupportVectors) {
  TrainingRun& run = m_run;
  KernelRowCache* pCache = run.IsLinear() ? nullptr : run.pCache;
  const int nMinimum = std::max(nActive / kShrinkShare, kShrinkMinimum);
  nActive = DeactivateOptimalExamples(run.learn, run.shrink, m_work.activeList.data(), m_work.nIteration,
                                      m_work.lastSuboptimal.data(), run.n, nMinimum, run.alpha.data(),
                                      run.inconsistent.data());
  const int nDrop = std::max(nActive / kShrinkShare, kDropMinimum);
  if (pCache && nSupportVectors > pCache->nRowCapacity && pCache->nColumnCount - nActive > nDrop) {
    DropCacheColumns(*pCache, run.n, nDrop, run.shrink.pActive.data());
  }
  return nActive;
}

int CDecomposition::RunDecomposition(double& dMaxDiff, int nHeldOut, Retrain mode) {
  TrainingRun& run = m_run;
  DecompositionBuffers& work = m_work;
  TrainingSettings& learn = run.learn;
  const int n = run.n;
  double dTarget = learn.dTolerance;
  if (run.IsLinear()) learn.dTolerance = kLinearStartTolerance;
  learn.dShrinkTolerance = kStartShrinkTolerance;
  dMaxDiff = 1.0;
  learn.nMaxFeature = run.nMaxFeature;
  if (run.IsLinear()) work.weights.Reset(run.nMaxFeature, run.FeatureEntries());
  KernelRowCache* pCache = run.IsLinear() ? nullptr : run.pCache;
  int nInconsistent = 0, nCycle = 0;
  bool bTransductive = false;
  if (pCache) {
    pCache->nClock = 1;
    RebaseCacheClock(*pCache);
  }
  for (int i = 0; i < n; ++i) {
    work.alphaOld[static_cast<size_t>(i)] = run.alpha[static_cast<size_t>(i)];
    if (run.inconsistent[static_cast<size_t>(i)]) ++nInconsistent;
    if (run.unlabeled[static_cast<size_t>(i)]) bTransductive = true;
  }
  int nActive = ComputeIndex(run.shrink.pActive.data(), n, work.activeList.data());
  int nInactive = n - nActive;

  const int64_t nIterationLimit = std::min<int64_t>(kIterationsBase + kIterationsPerExample * n, INT_MAX - 1);
  learn.nSolverStepsLeft = kSolverStepsBase + kSolverStepsPerExample * n;
  ViolationWatch lowest;
  Retrain retrain = mode;
  int nIteration = 1;
  for (; retrain != Retrain::kNone; ++nIteration) {
    progress::Tick();
    work.nIteration = nIteration;
    learn.nSolverStepsLeft += kSolverStepsPerIteration;
    if (pCache) pCache->nClock = nIteration;
    SelectWorkingSet(retrain, nHeldOut);
    if (pCache) {
      for (size_t jj = 0; work.workingSet[jj] >= 0; ++jj) {
        StoreKernelRow(*pCache, run.pDocs, work.workingSet[jj], run.kernel, run.report.kernelValues);
      }
    }
    if (retrain != Retrain::kRestart && work.workingSet[0] >= 0) OptimizeWorkingSet(dTarget);
    AddMultiplierChanges();
    const int nSupportVectors = UpdateModel();
    for (size_t jj = 0; work.workingSet[jj] >= 0; ++jj) {
      const size_t i = static_cast<size_t>(work.workingSet[jj]);
      work.alphaOld[i] = run.alpha[i];
    }
    if (retrain == Retrain::kRestart) {
      for (int i = 0; i < n; ++i) {
        if (run.inconsistent[static_cast<size_t>(i)] && run.unlabeled[static_cast<size_t>(i)]) {
          run.inconsistent[static_cast<size_t>(i)] = 0;
          run.pLabels[i] = 0;
        }
      }
    }
    int nMisclassified = 0;
    retrain = MeasureViolation(nIteration, dTarget, dMaxDiff, nMisclassified);
    lowest.Record(dMaxDiff);

    bool bNoShrink = false;
    if (retrain == Retrain::kNone && nInactive > 0 && (!learn.nSkipFinalOptCheck || run.IsLinear())) {
      RestoreShrunkExamples(dMaxDiff);
      nActive = ComputeIndex(run.shrink.pActive.data(), n, work.activeList.data());
      nInactive = n - nActive;
      bNoShrink = true;
      retrain = dMaxDiff > learn.dTolerance ? Retrain::kContinue : Retrain::kNone;
      lowest.Restart();
    }
    retrain = AdjustTolerance(learn, dMaxDiff, dTarget, retrain, bNoShrink);

    if (retrain == Retrain::kNone && bTransductive) {
      std::fill(run.shrink.pActive.begin(), run.shrink.pActive.end(), 1);
      nActive = ComputeIndex(run.shrink.pActive.data(), n, work.activeList.data());
      nInactive = 0;
      retrain = TransductionStep(run, nCycle);
      lowest.Restart();
      dTarget = learn.dTolerance;
      if (run.IsLinear()) learn.dTolerance = kLinearRelabelledTolerance;
      ++nCycle;
    } else if (nIteration % kShrinkInterval == 0 && !bNoShrink) {
      nActive = ShrinkActiveSet(nActive, nSupportVectors);
      nInactive = n - nActive;
    }
    if (retrain == Retrain::kNone && learn.nRemoveInconsistent) {
      retrain = MarkInconsistent(run, learn.nRemoveInconsistent, nInconsistent);
      if (retrain != Retrain::kNone && run.IsLinear()) learn.dTolerance = kLinearStartTolerance;
      lowest.Restart();
    }
    // The model stays as the last iteration left it, and dMaxDiff tells the
    // violation that is left.
    if (retrain != Retrain::kNone &&
        (lowest.Stalled() || learn.nSolverStepsLeft <= 0 || nIteration >= nIterationLimit)) {
      run.report.bStoppedEarly = true;
      retrain = Retrain::kNone;
    }
  }
  learn.dTolerance = dTarget;
  return nIteration;
}

}  // namespace svm_internal
