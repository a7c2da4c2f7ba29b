// One iteration's work on the working set: the subproblem, the incremental
// update of lin, the model's support-vector list and threshold, and the
// check of the optimality conditions.

#include <cmath>

#include "Decomposition.h"
#include "KernelCache.h"
#include "SubproblemSolver.h"

int64_t TrainingRun::FeatureEntries() const {
  int64_t nEntries = 0;
  for (int i = 0; i < n; ++i)
    for (const FeatureWeight* f = pDocs[i].pFeatures.get(); f->nFeature; ++f) ++nEntries;
  return nEntries;
}

namespace svm_internal {

void ClearWeights(const TrainingRun& run, const int32_t* pList, CWeightVector& w) {
  // Resets w to zero at just the features of the listed documents, stopping at the first negative
  // index. This is cheaper than emptying the whole vector.
  for (; *pList >= 0; ++pList) w.Clear(run.pDocs[*pList].pFeatures.get());
}

// The dual objective restricted to the working set w_0 .. w_{m-1}:
//   G_kl = y_k y_l K_kl,  g0_k = y_k (lin_k - sum_l K_kl a_l y_l) - 1,
//   ce_k = y_k, ce0 = sum of y_j a_j outside the working set, 0 <= x_k <= C_k.
void CDecomposition::BuildSubproblem() {
  TrainingRun& run = m_run;
  DecompositionBuffers& work = m_work;
  QpSubproblem& qp = work.qp;
  const SvmModel& model = run.model;
  double ce0 = 0.0;
  // Slot 0 is not used: support vectors start at 1. pAlpha holds a*y, so this sums y_j a_j over
  // support vectors outside the working set.
  for (int i = 1; i < model.nSvCount; ++i) {
    if (!work.chosen[static_cast<size_t>(model.ppSupportVectors[i]->nDocNum)]) ce0 += model.pAlpha[i];
  }
  *qp.pEqConst = ce0;
  int m = 0;
  while (work.workingSet[static_cast<size_t>(m)] >= 0) ++m;
  qp.nVarCount = m;
  qp.nEqCount = run.learn.nBiasedHyperplane ? 1 : 0;
  const int32_t* w = work.workingSet.data();
  // Starts from lin, which includes the working set's own terms. The loop below subtracts them so
  // that only the outside part in g0 remains.
  for (int k = 0; k < m; ++k) qp.pLinear[k] = run.lin[static_cast<size_t>(w[k])];
  for (int k = 0; k < m; ++k) {
    const int i = w[k];
    const double yi = run.pLabels[i], ai = run.alpha[static_cast<size_t>(i)];
    qp.pEqCoef[k] = yi;
    qp.pLow[k] = 0.0;
    qp.pUp[k] = run.learn.pCosts[static_cast<size_t>(i)];
    const double kii = run.Kernel(run.pDocs[i], run.pDocs[i]);
    qp.pLinear[k] -= kii * ai * yi;
    // Stored as K_ii, which equals y_i y_i K_ii for labels ±1.
    qp.pHessian[k * m + k] = kii;
    // Each pair is evaluated once and fills both Hessian entries and both linear terms, so
    // m(m+1)/2 kernel values are computed.
    for (int l = k + 1; l < m; ++l) {
      const int j = w[l];
      const double yj = run.pLabels[j];
      const double kij = run.Kernel(run.pDocs[i], run.pDocs[j]);
      qp.pLinear[k] -= kij * run.alpha[static_cast<size_t>(j)] * yj;
      qp.pLinear[l] -= kij * ai * yi;
      qp.pHessian[k * m + l] = qp.pHessian[l * m + k] = yi * yj * kij;
    }
  }
  for (int k = 0; k < m; ++k) {
    qp.pStart[k] = run.alpha[static_cast<size_t>(w[k])];
    // Turns the sum into g0_k = y_k(...) - 1. The current alphas are the solver's starting point.
    qp.pLinear[k] = run.pLabels[w[k]] * qp.pLinear[k] - 1.0;
  }
}

void CDecomposition::OptimizeWorkingSet(double& dTarget) {
  TrainingRun& run = m_run;
  BuildSubproblem();
  const double* x =
      m_solver.OptimizeSubproblem(run.learn.nMaxQpSize, m_work.qp, dTarget, run.model.dThreshold, run.learn);
  // alphaOld still holds the previous values, which AddMultiplierChanges and UpdateModel compare
  // against.
  for (int k = 0; k < m_work.qp.nVarCount; ++k) {
    run.alpha[static_cast<size_t>(m_work.workingSet[static_cast<size_t>(k)])] = x[k];
  }
}

// lin_j += sum over changed members i of (a_i - a_i_old) y_i K_ij, for the
// active examples j: through kernel rows, or for the linear kernel through
// the dense vector w = sum_i (a_i - a_i_old) y_i x_i.
void CDecomposition::AddMultiplierChanges() {
  TrainingRun& run = m_run;
  DecompositionBuffers& work = m_work;
  const int32_t* pActive = work.activeList.data();
  if (!run.IsLinear()) {
    for (size_t jj = 0; work.workingSet[jj] >= 0; ++jj) {
      const int i = work.workingSet[jj];
      const double a = run.alpha[static_cast<size_t>(i)], aOld = work.alphaOld[static_cast<size_t>(i)];
      // An unchanged alpha adds nothing to lin, so its kernel row is not fetched.
      if (a == aOld) continue;
      FetchKernelRow(run.pCache, run.pDocs, i, pActive, work.kernelRow.data(), run.kernel,
                     run.report.kernelValues);
      const double y = run.pLabels[i];
      for (const int32_t* p = pActive; *p >= 0; ++p) {
        const double k = work.kernelRow[static_cast<size_t>(*p)];
        run.lin[static_cast<size_t>(*p)] += y * (k * a - k * aOld);
      }
    }
    return;
  }
  CWeightVector& w = work.weights;
  bool bChanged = false;
  for (size_t jj = 0; work.workingSet[jj] >= 0; ++jj) {
    const int i = work.workingSet[jj];
    const double d = (run.alpha[static_cast<size_t>(i)] - work.alphaOld[static_cast<size_t>(i)]) * run.pLabels[i];
    // Skips only members whose alpha really stayed the same.
    if (d == 0.0 && run.alpha[static_cast<size_t>(i)] == work.alphaOld[static_cast<size_t>(i)]) continue;
    bChanged = true;
    w.AddScaled(run.pDocs[i].pFeatures.get(), d);
  }
  // With no change, lin stays as it is and w is still all zero.
  if (!bChanged) return;
  for (const int32_t* p = pActive; *p >= 0; ++p) run.lin[static_cast<size_t>(*p)] += w.Dot(run.pDocs[*p].pFeatures.get());
  // Returns w to all zero for the next iteration.
  ClearWeights(run, work.workingSet.data(), w);
}

int CDecomposition::UpdateModel() {
  TrainingRun& run = m_run;
  const DecompositionBuffers& work = m_work;
  SvmModel& model = run.model;
  const double dEpsA = run.learn.dBoundTolerance;
  bool bComputed = false;
  // Without a bias the threshold stays 0 and is never set from a free example.
  if (!run.learn.nBiasedHyperplane) {
    model.dThreshold = 0.0;
    bComputed = true;
  }
  for (size_t jj = 0; work.workingSet[jj] >= 0; ++jj) {
    const int i = work.workingSet[jj];
    const double a = run.alpha[static_cast<size_t>(i)], aOld = work.alphaOld[static_cast<size_t>(i)];
    const int y = run.pLabels[i];
    if (aOld > 0.0 && a == 0.0) {
      const int p = model.pIndex[static_cast<size_t>(i)], nLast = model.nSvCount - 1;
      model.ppSupportVectors[static_cast<size_t>(p)] = model.ppSupportVectors[static_cast<size_t>(nLast)];
      model.pAlpha[static_cast<size_t>(p)] = model.pAlpha[static_cast<size_t>(nLast)];
      model.pIndex[static_cast<size_t>(model.ppSupportVectors[static_cast<size_t>(p)]->nDocNum)] = p;
      model.pIndex[static_cast<size_t>(i)] = -1;
      --model.nSvCount;
    } else if (aOld == 0.0 && a > 0.0) {
      model.ppSupportVectors[static_cast<size_t>(model.nSvCount)] = &run.pDocs[i];
      model.pAlpha[static_cast<size_t>(model.nSvCount)] = a * y;
      model.pIndex[static_cast<size_t>(i)] = model.nSvCount;
      ++model.nSvCount;
    } else if (a != aOld) {
      model.pAlpha[static_cast<size_t>(model.pIndex[static_cast<size_t>(i)])] = a * y;
    }
    // The upper bound, lowered by the tolerance. nAtUpperBound changes only when an alpha crosses
    // it.
    const double c = run.learn.pCosts[static_cast<size_t>(i)] - dEpsA;
    if (aOld >= c && a < c) --model.nAtUpperBound;
    else if (aOld < c && a >= c) ++model.nAtUpperBound;
    // The first free member gives b: y(lin - b) = 1 means b = lin - y for y = ±1.
    if (!bComputed && dEpsA < a && a < c) {
      model.dThreshold = run.lin[static_cast<size_t>(i)] - y;
      bComputed = true;
    }
  }
  // The count of support vectors, leaving out the unused slot 0.
  return model.nSvCount - 1;
}

// The shrinking margin follows the violations: for a linear kernel the
// distance of the tolerance from its target, otherwise a running average
// with these weights on the old margin and the last violation.
constexpr double kShrinkMarginKept = 0.7;
constexpr double kShrinkMarginViolation = 0.3;

Retrain CDecomposition::MeasureViolation(int nIteration, double dTarget, double& dMaxDiff, int& nMisclassified) {
  TrainingRun& run = m_run;
  DecompositionBuffers& work = m_work;
  TrainingSettings& learn = run.learn;
  if (run.IsLinear()) learn.dShrinkTolerance = dTarget - learn.dTolerance;
  else learn.dShrinkTolerance = kShrinkMarginKept * learn.dShrinkTolerance + kShrinkMarginViolation * dMaxDiff;
  dMaxDiff = 0.0;
  nMisclassified = 0;
  const double dEpsA = learn.dBoundTolerance, b = run.model.dThreshold;
  for (const int32_t* p = work.activeList.data(); *p >= 0; ++p) {
    const size_t i = static_cast<size_t>(*p);
    // Inconsistent and unlabelled examples are left out of both the violation and the count.
    if (run.inconsistent[i] || run.pLabels[i] == 0) continue;
    const double d = (run.lin[i] - b) * run.pLabels[i];
    const double a = run.alpha[i], c = learn.pCosts[i] - dEpsA;
    if (d <= 0.0) ++nMisclassified;
    double dViolation = 0.0;
    // A violation is a positive alpha with a margin above 1, or an alpha below its bound with a
    // margin below 1.
    if (a > dEpsA && d > 1.0) dViolation = d - 1.0;
    else if (a < c && d < 1.0) dViolation = 1.0 - d;
    if (dViolation > dMaxDiff) dMaxDiff = dViolation;
    // Free examples, and bounded ones within the shrink tolerance of the margin, record this
    // iteration as their last suboptimal one.
    if ((dEpsA < a && a < c) || (a <= dEpsA && d < 1.0 + learn.dShrinkTolerance) ||
        (a >= c && d > 1.0 - learn.dShrinkTolerance)) {
      work.lastSuboptimal[i] = nIteration;
    }
  }
  // Training goes on while the largest violation exceeds the tolerance.
  return dMaxDiff > learn.dTolerance ? Retrain::kContinue : Retrain::kNone;
}

}  // namespace svm_internal
