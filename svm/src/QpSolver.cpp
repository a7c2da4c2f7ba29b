// The subproblem solver. G need only be positive semi-definite: it is
// inverted with a pivot threshold, variables with a tiny pivot are frozen at
// their start values, and the remaining strictly convex problem is solved
// through its dual
//   min_l 1/2 l'Dl + d0'l,  l >= 0,   D = A G^-1 A',  d0 = A G^-1 g0 + r,
// (rows of A: upper bounds, lower bounds, both sides of the equality) by
// cyclic coordinate descent clipped at zero (Hildreth's method); the primal
// solution is x = -G^-1 (g0 + A'l) and the equality's multiplier gives b.

#include "QpSolver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace svm_internal {

void CopyMatrix(int n, const double* pFrom, double* pTo) {
  std::memcpy(pTo, pFrom, sizeof(double) * static_cast<size_t>(n) * static_cast<size_t>(n));
}

void SwapRowAndColumn(int n, double* M, int r1, int r2) {
  for (int i = 0; i < n; ++i) std::swap(M[r1 * n + i], M[r2 * n + i]);
  for (int i = 0; i < n; ++i) std::swap(M[i * n + r1], M[i * n + r2]);
}

void InvertMatrix(double* M, int n, double* pInverse, double dSensitivity, int32_t* pFrozen) {
  for (int i = 0; i < n * n; ++i) pInverse[i] = 0.0;
  for (int i = 0; i < n; ++i) pInverse[i * n + i] = 1.0;
  for (int i = 0; i < n; ++i) {
    if (pFrozen[i] || std::fabs(M[i * n + i]) < dSensitivity) {
      pFrozen[i] = 1;
      continue;
    }
    for (int j = i + 1; j < n; ++j) {
      const double f = M[j * n + i] / M[i * n + i];
      for (int k = i; k < n; ++k) M[j * n + k] -= f * M[i * n + k];
      for (int k = 0; k < n; ++k) pInverse[j * n + k] -= f * pInverse[i * n + k];
    }
  }
  for (int i = n - 1; i >= 0; --i) {
    if (pFrozen[i]) continue;
    const double f = 1.0 / M[i * n + i];
    for (int k = 0; k < n; ++k) pInverse[i * n + k] *= f;
    M[i * n + i] = 1.0;
    for (int j = i - 1; j >= 0; --j) {
      const double g = M[j * n + i];
      M[j * n + i] = 0.0;
      for (int k = 0; k < n; ++k) pInverse[j * n + k] -= g * pInverse[i * n + k];
    }
  }
}

namespace {

// Ridge terms a * ce ce' added to G when the steepest feasible pair would
// leave it singular: a zero pivot of the pair, or two proportional rows.
// On the feasible set ce'x = -ce0 the ridge and its linear correction
// a ce0 ce change the objective by a constant only, so any positive value
// gives the same minimiser in exact arithmetic; these two are the values
// the learner has used since its first version, and the models it writes
// depend on their rounding.
constexpr double kRidgeZeroPivot = 0.093274;
constexpr double kRidgeProportionalRows = 0.078274;

// The dual iteration's allowance: a fifth of the budget, grown by another
// fifth after each of the first four cycles that must be repeated; a run
// that insists on optimality may grow it up to this many fifths.
constexpr int kBudgetShare = 5;
constexpr int64_t kUsualGrowthLimit = 5;
constexpr int64_t kInsistingGrowthLimit = 50000;

// Start of the largest dual change: above any precision, so that the first
// cycle sweeps.
constexpr double kUnsweptChange = 999999.0;

// Margin within which a result value counts as being at its bound, and the
// violation of the equality a primal-optimal solution may leave.
constexpr double kBoundMargin = 1e-15;
constexpr double kEqualitySlack = 1e-5;

// Starting margin of the snap onto the bounds.
constexpr double kSnapMargin = 1e-20;

// The regions of the work area for n variables and m equality constraints.
struct QpRegions {
  double *g0, *D, *d0, *ce, *ce0, *IG, *prevDual, *low, *up, *start, *G, *scratch;
};

QpRegions CarveWorkArea(double* p, int n, int m) {
  const int N = 2 * (n + m);
  QpRegions r;
  r.g0 = p; p += n;
  r.D = p; p += N * N;
  r.d0 = p; p += N;
  r.ce = p; p += n;
  r.ce0 = p; p += m;
  r.IG = p; p += n * n;
  r.prevDual = p; p += N;
  r.low = p; p += n;
  r.up = p; p += n;
  r.start = p; p += n;
  r.G = p; p += n * n;
  r.scratch = p;
  return r;
}

// The reduced problem handed to the dual solve.
struct ReducedQp {
  int n, m;
  const double *G, *g0, *ce, *ce0, *low, *up, *IG;
  double *D, *d0, *prevDual, *scratch;
};

// Builds D and d0 of the dual over the upper bounds, lower bounds and the two
// sides of the equality.
void BuildDual(const ReducedQp& q) {
  const int n = q.n, N = 2 * (n + q.m);
  double* D = q.D;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const double v = q.IG[i * n + j];
      D[i * N + j] = v;
      D[(n + i) * N + j] = -v;
      D[i * N + n + j] = -v;
      D[(n + i) * N + n + j] = v;
    }
  }
  if (q.m > 0) {
    double S = 0.0;
    for (int i = 0; i < n; ++i) {
      double s = 0.0;
      for (int j = 0; j < n; ++j) s += q.ce[j] * q.IG[i * n + j];
      D[i * N + 2 * n] = s;
      D[i * N + 2 * n + 1] = -s;
      D[(n + i) * N + 2 * n] = -s;
      D[(n + i) * N + 2 * n + 1] = s;
      D[2 * n * N + i] = s;
      D[(2 * n + 1) * N + i] = -s;
      D[2 * n * N + n + i] = -s;
      D[(2 * n + 1) * N + n + i] = s;
      for (int k = 0; k < n; ++k) S += q.ce[k] * q.ce[i] * q.IG[i * n + k];
    }
    D[2 * n * N + 2 * n] = S;
    D[2 * n * N + 2 * n + 1] = -S;
    D[(2 * n + 1) * N + 2 * n] = -S;
    D[(2 * n + 1) * N + 2 * n + 1] = S;
  }
  double u = 0.0;
  for (int i = 0; i < n; ++i) {
    double w = 0.0;
    for (int j = 0; j < n; ++j) w += q.IG[i * n + j] * q.g0[j];
    q.d0[i] = q.up[i] + w;
    q.d0[n + i] = -q.low[i] - w;
    if (q.m > 0) u += q.ce[i] * w;
  }
  if (q.m > 0) {
    q.d0[2 * n] = q.ce0[0] + u;
    q.d0[2 * n + 1] = -q.ce0[0] - u;
  }
}

// One sweep of coordinate descent over the N dual values; returns the
// largest change.
double DualSweep(const ReducedQp& q, double* dual) {
  const int N = 2 * (q.n + q.m);
  double dMaxViol = 0.0;
  for (int k = 0; k < N; ++k) {
    const double* row = q.D + k * N;
    double t = q.d0[k];
    for (int l = 0; l < N; ++l) t += row[l] * q.prevDual[l];
    t -= row[k] * q.prevDual[k];
    double v = -t / row[k];
    if (v < 0.0) v = 0.0;
    const double change = std::fabs(v - q.prevDual[k]);
    if (change > dMaxViol) dMaxViol = change;
    dual[k] = v;
    q.prevDual[k] = v;
  }
  return dMaxViol;
}

// x = -G^-1 (g0 + A'l), clipped to the box with `dClip`; scratch keeps g0 + A'l.
double PrimalFromDual(const ReducedQp& q, const double* dual, double* x, bool bRecomputeTemp, double dClip) {
  const int n = q.n;
  if (bRecomputeTemp) {
    for (int i = 0; i < n; ++i) {
      q.scratch[i] = dual[i] - dual[n + i] + q.g0[i];
      if (q.m > 0) q.scratch[i] += q.ce[i] * (dual[2 * n] - dual[2 * n + 1]);
    }
  }
  for (int i = 0; i < n; ++i) {
    double v = 0.0;
    for (int j = 0; j < n; ++j) v -= q.IG[i * n + j] * q.scratch[j];
    if (v <= q.low[i] + dClip) v = q.low[i];
    else if (v >= q.up[i] - dClip) v = q.up[i];
    x[i] = v;
  }
  return q.m > 0 ? dual[2 * n + 1] - dual[2 * n] : 0.0;
}

// v_i = 1 + the gradient of the Lagrangian at x; 1 for a free optimal variable.
double OptimalityValue(const ReducedQp& q, const double* x, double b, int i) {
  double s = 1.0 + q.g0[i] - b * q.ce[i];
  for (int j = 0; j < q.n; ++j) s += q.G[std::min(i, j) * q.n + std::max(i, j)] * x[j];
  return s;
}

// Snaps values near a bound onto it; the margin grows with the distance of
// any variable that still violates its condition.
void SnapToBounds(const ReducedQp& q, double* x, double b, double dTolerance) {
  double eps = kSnapMargin;
  for (int i = 0; i < q.n; ++i) {
    const double v = OptimalityValue(q, x, b, i);
    if (x[i] < q.up[i] - eps && v < 1.0 - dTolerance) eps = 2.0 * (q.up[i] - x[i]);
    else if (x[i] > q.low[i] + eps && v > 1.0 + dTolerance) eps = 2.0 * (x[i] - q.low[i]);
  }
  for (int i = 0; i < q.n; ++i) {
    if (x[i] <= q.low[i] + eps) x[i] = q.low[i];
    else if (x[i] >= q.up[i] - eps) x[i] = q.up[i];
  }
}

bool IsPrimalOptimal(const ReducedQp& q, const double* x, double b, double dTolerance) {
  for (int i = 0; i < q.n; ++i) {
    const double v = OptimalityValue(q, x, b, i);
    if ((x[i] < q.up[i] - kBoundMargin && v < 1.0 - dTolerance) ||
        (x[i] > q.low[i] + kBoundMargin && v > 1.0 + dTolerance)) {
      return false;
    }
  }
  if (q.m > 0) {
    double eq = -q.ce0[0];
    for (int i = 0; i < q.n; ++i) eq += q.ce[i] * x[i];
    if (std::fabs(eq) > kEqualitySlack) return false;
  }
  return true;
}

// Hildreth's iteration on the dual, checked against the primal conditions
// after every cycle; a cycle that fails is repeated with a finer precision.
// Cycles and sweeps are steps; besides the budget, no more steps are taken
// than `nStepsLeft` holds (at least one cycle), and they are taken off it.
int DualCoordinateAscent(const ReducedQp& q, const QpLimits& limits, double* x, double* dual, int64_t& nStepsLeft) {
  const int N = 2 * (q.n + q.m);
  for (int k = 0; k < N; ++k) dual[k] = q.prevDual[k] = 0.0;
  BuildDual(q);
  double dPrecision = limits.dPrecision;
  const double dTolerance = limits.dTolerance;
  double dMaxViol = kUnsweptChange;
  int64_t nIter = 0, nFactor = 1;
  const int64_t nBase = limits.nBudget / kBudgetShare, nMostSteps = std::max<int64_t>(nStepsLeft, 1);
  auto limit = [&] { return std::min(nBase * nFactor, nMostSteps); };
  bool bRepeat = true, bOptimal = false;
  while (bRepeat && dMaxViol > 0.0 && nIter < limit()) {
    ++nIter;
    while (dMaxViol > dPrecision && nIter < limit()) {
      ++nIter;
      dMaxViol = DualSweep(q, dual);
    }
    const double b = PrimalFromDual(q, dual, x, true, 0.0);
    SnapToBounds(q, x, b, dTolerance);
    bOptimal = IsPrimalOptimal(q, x, b, dTolerance);
    bRepeat = !bOptimal;
    if (bRepeat) {
      dPrecision /= 10.0;
      if ((limits.bInsist && nFactor < kInsistingGrowthLimit) || nFactor < kUsualGrowthLimit) ++nFactor;
    }
  }
  nStepsLeft -= nIter;
  if (!bOptimal) PrimalFromDual(q, dual, x, false, kBoundMargin);

  double sum = 0.0;
  for (int i = 0; i < q.n; ++i) sum += x[i];
  if (q.m > 0) {
    const double first = dual[2 * q.n], second = dual[2 * q.n + 1];
    for (int k = 2 * q.n + 1; k >= 2; --k) dual[k] = dual[k - 2];
    dual[0] = first;
    dual[1] = second;
    sum += first + second;
  }
  if (std::isnan(sum)) return QP_NAN;
  if (bOptimal) return QP_SOLVED;
  return dMaxViol == 0.0 ? QP_DUAL_CONVERGED : QP_ITERATION_LIMIT;
}

// The subproblem's arrays under the names of the formulas, and the bound tolerance.
struct QpInput {
  int n, m;
  const double *G, *g0, *ce, *ce0, *low, *up, *x0;
  double dEpsA;
};

// The pair of variables with the steepest feasible descent: b1 may move
// against its label, b2 with it.
void SteepestFeasiblePair(const QpInput& in, int& b1, int& b2) {
  b1 = b2 = -1;
  double s1 = 0.0, s2 = 0.0;
  for (int i = 0; i < in.n; ++i) {
    double s = in.g0[i];
    for (int j = 0; j < in.n; ++j) s += in.G[i * in.n + j] * in.x0[j];
    s *= in.ce[i];
    const bool atLow = in.x0[i] <= in.low[i] + in.dEpsA, atUp = in.x0[i] >= in.up[i] - in.dEpsA;
    const bool first = !((atLow && in.ce[i] < 0) || (atUp && in.ce[i] > 0));
    const bool second = !((atLow && in.ce[i] > 0) || (atUp && in.ce[i] < 0));
    if (first && (b1 < 0 || s < s1)) { b1 = i; s1 = s; }
    if (second && (b2 < 0 || s > s2)) { b2 = i; s2 = s; }
  }
  if (b1 < 0) b1 = b2;
  if (b2 < 0) b2 = b1;
  if (b1 < 0) b1 = b2 = 0;
}

// A linearly dependent pair is moved along the equality instead of being
// solved for; otherwise a ridge term may be chosen. Returns the ridge and
// sets bProjected.
double ProjectOrRidge(const QpInput& in, int b1, int b2, double* start, double dSensitivity, bool& bProjected) {
  const int n = in.n;
  const double g11 = in.G[b1 * n + b1], g12 = in.G[b1 * n + b2], g22 = in.G[b2 * n + b2];
  bProjected = false;
  if (g11 == -g12 && -g12 == g22) {
    bProjected = true;
    if (in.ce[b1] == in.ce[b2]) {
      start[b1] = start[b2] = (in.x0[b1] + in.x0[b2]) * 0.5;
      if (start[b2] > in.up[b2]) { start[b1] += start[b2] - in.up[b2]; start[b2] = in.up[b2]; }
      if (start[b1] > in.up[b1]) { start[b2] += start[b1] - in.up[b1]; start[b1] = in.up[b1]; }
    } else {
      const double t = std::min(in.up[b1] - in.x0[b1], in.up[b2] - in.x0[b2]);
      start[b1] += t;
      start[b2] += t;
    }
    return 0.0;
  }
  if (std::fabs(g11) < dSensitivity || std::fabs(g22) < dSensitivity) return kRidgeZeroPivot;
  if (std::fabs(g11 / g12 - g12 / g22) < dSensitivity) return kRidgeProportionalRows;
  return 0.0;
}

// Copies G into `to`, with the ridge add * ce ce' when it is used.
void CopyWithRidge(const QpInput& in, double add, double* to) {
  CopyMatrix(in.n, in.G, to);
  if (add <= 0.0) return;
  for (int j = 0; j < in.n; ++j)
    for (int k = 0; k < in.n; ++k) to[j * in.n + k] += add * in.ce[j] * in.ce[k];
}

// Inverts G (with its ridge) after moving b1 and b2 to the front, so that
// the pivots of the pair are taken first; flags the dependent variables.
void InvertWithPairFirst(const QpInput& in, int b1, int b2, double add, bool bTwoVariablePass, const QpRegions& r,
                         int32_t* pFrozen, double dSensitivity) {
  const int n = in.n;
  CopyWithRidge(in, add, r.D);
  const int nSecond = b2 == 0 ? b1 : b2;
  if (n > 2) {
    SwapRowAndColumn(n, r.D, b1, 0);
    SwapRowAndColumn(n, r.D, 1, nSecond);
  }
  const int nFlags = std::max(n, 2);
  for (int i = 0; i < nFlags; ++i) pFrozen[i] = (bTwoVariablePass && i >= 2) ? 1 : 0;
  InvertMatrix(r.D, n, r.IG, dSensitivity, pFrozen);
  if (n > 2) {
    SwapRowAndColumn(n, r.IG, 1, nSecond);
    std::swap(pFrozen[1], pFrozen[nSecond]);
    SwapRowAndColumn(n, r.IG, 0, b1);
    std::swap(pFrozen[0], pFrozen[b1]);
  }
}

// Folds the frozen variables into the linear term and the equality, then
// keeps only the rows and columns of the free ones. Returns their number.
int ReduceToFree(const QpInput& in, double add, const QpRegions& r, const int32_t* pFrozen) {
  const int n = in.n;
  CopyWithRidge(in, add, r.G);
  for (int i = 0; i < n; ++i) {
    r.g0[i] = in.g0[i] + add * in.ce0[0] * in.ce[i];
    r.ce[i] = in.ce[i];
    r.low[i] = in.low[i];
    r.up[i] = in.up[i];
  }
  if (in.m > 0) r.ce0[0] = -in.ce0[0];
  for (int i = 0; i < n; ++i) {
    if (!pFrozen[i]) continue;
    for (int j = 0; j < n; ++j)
      if (!pFrozen[j]) r.g0[j] += r.start[i] * r.G[i * n + j];
    if (in.m > 0) r.ce0[0] -= r.start[i] * in.ce[i];
  }
  int nFree = 0;
  for (int i = 0; i < n; ++i) {
    if (pFrozen[i]) continue;
    r.g0[nFree] = r.g0[i];
    r.ce[nFree] = r.ce[i];
    r.low[nFree] = r.low[i];
    r.up[nFree] = r.up[i];
    ++nFree;
  }
  int nTo = 0;
  for (int i = 0; i < n; ++i) {
    if (pFrozen[i]) continue;
    for (int j = 0; j < n; ++j) {
      if (pFrozen[j]) continue;
      r.IG[nTo] = r.IG[i * n + j];
      r.G[nTo] = r.G[i * n + j];
      ++nTo;
    }
  }
  return nFree;
}

}  // namespace

int SolveBoxQp(const QpSubproblem& qp, const QpLimits& limits, const QpWorkAreas& areas, int64_t& nStepsLeft) {
  const int n = qp.nVarCount, m = qp.nEqCount;
  const double *G = qp.pHessian, *up = qp.pUp, *x0 = qp.pStart;
  const QpInput in{n, m, G, qp.pLinear, qp.pEqCoef, qp.pEqConst, qp.pLow, up, x0, limits.dBoundTolerance};
  const double dSensitivity = limits.dSensitivity;
  double* const pResult = areas.pResult;
  int32_t* const pFrozen = areas.pFrozen;
  const QpRegions r = CarveWorkArea(areas.pWork, n, m);
  int b1, b2;
  SteepestFeasiblePair(in, b1, b2);
  std::memcpy(r.start, x0, sizeof(double) * static_cast<size_t>(n));
  bool bProjected = false;
  double add = ProjectOrRidge(in, b1, b2, r.start, dSensitivity, bProjected);
  if (m != 1) add = 0.0;
  InvertWithPairFirst(in, b1, b2, add, limits.bTwoVariablePass, r, pFrozen, dSensitivity);
  const int nFree = ReduceToFree(in, add, r, pFrozen);

  if (nFree <= 1 && m > 0 && !bProjected) {
    std::memcpy(pResult, x0, sizeof(double) * static_cast<size_t>(n));
    return QP_ONE_VARIABLE;
  }
  int nCode = QP_ONE_VARIABLE;
  if (nFree > 0 || m == 0) {
    const ReducedQp q{nFree, m, r.G, r.g0, r.ce, r.ce0, r.low, r.up, r.IG, r.D, r.d0, r.prevDual, r.scratch};
    nCode = DualCoordinateAscent(q, limits, pResult, areas.pDual, nStepsLeft);
  }
  // Expand: free variables take the solver's values, frozen ones their start.
  int j = nFree - 1;
  for (int i = n - 1; i >= 0; --i) {
    if (!pFrozen[i]) pResult[i] = pResult[j--];
    else pResult[i] = (m == 0 && G[i * n + i] == 0.0) ? up[i] : r.start[i];
  }
  return nCode;
}

}  // namespace svm_internal
