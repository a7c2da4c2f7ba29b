#include "SubproblemSolver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "SvmRecords.h"

namespace svm_internal {

namespace {

// Failed solver runs after which the tolerance target is relaxed, and the factor it is relaxed by.
constexpr int32_t kViolationsBeforeRelaxing = 50;
constexpr double kToleranceRelaxation = 10.0;

// Iterations added to the budget after a two-variable pass that used it up.
constexpr int32_t kBudgetIncrement = 100;

// Factor on the dependence sensitivity after a run that gave not a number.
constexpr double kSensitivityGrowth = 2.0;

}  // namespace

void CSubproblemSolver::BeginRun() {
  m_bOwnDual = false;
  m_bCarriedDualUsed = false;
}

void CSubproblemSolver::Allocate(int c) {
  m_nCapacity = c;
  const size_t n = static_cast<size_t>(c);
  m_pPrimal = std::make_unique<double[]>(n);
  m_pDual = std::make_unique<double[]>(2 * (n + 1));
  m_pNonOptimal = std::make_unique<int32_t[]>(n);
  m_pBuffer = std::make_unique<double[]>(static_cast<size_t>(QpWorkAreaSize(c)));
}

int CSubproblemSolver::Run(const QpSubproblem& qp, bool bTwoVariablePass, double dTolerance,
                           TrainingSettings& learn) {
  QpLimits limits;
  limits.nBudget = m_nMaxIterations;
  limits.bInsist = bTwoVariablePass;
  limits.bTwoVariablePass = bTwoVariablePass;
  limits.dPrecision = m_dOptPrecision;
  limits.dTolerance = dTolerance;
  limits.dBoundTolerance = learn.dBoundTolerance;
  limits.dSensitivity = m_dLinDepSensitivity;
  const QpWorkAreas areas{m_pPrimal.get(), m_pDual.get(), m_pNonOptimal.get(), m_pBuffer.get()};
  return SolveBoxQp(qp, limits, areas, learn.nSolverStepsLeft);
}

// A not-a-number result doubles the dependence sensitivity, an exhausted
// two-variable pass raises the budget, and more than 50 failed runs relax
// the tolerance tenfold.
const double* CSubproblemSolver::OptimizeSubproblem(int q, const QpSubproblem& qp, double& dTolerance,
                                                    double& dThreshold, TrainingSettings& learn) {
  const int n = qp.nVarCount, m = qp.nEqCount;
  const double dDualBefore[2] = {m_pDual ? m_pDual[0] : 0.0, m_pDual ? m_pDual[1] : 0.0};
  if (!m_pPrimal || n > m_nCapacity) {
    m_bOwnDual = true;  // zero-filled, whatever the run started with
    const bool bFirst = !m_pPrimal;
    Allocate(std::max({q, n, 2}));
    if (bFirst) dThreshold = 0.0;
  }
  int nCode = Run(qp, false, dTolerance, learn);
  if (learn.nMaxFeature < learn.nMaxQpSize) learn.nMaxQpSize = std::max(learn.nMaxFeature, 2);
  if (nCode == QP_NAN) {
    m_dLinDepSensitivity *= kSensitivityGrowth;
    if (learn.nMaxQpSize > 2) --learn.nMaxQpSize;
    ++m_nPrecisionViolations;
  }
  if (nCode != QP_SOLVED) {
    nCode = Run(qp, true, dTolerance, learn);
    if (nCode != QP_SOLVED) {
      if (nCode != QP_ONE_VARIABLE) ++m_nPrecisionViolations;
      if (nCode == QP_ITERATION_LIMIT) m_nMaxIterations += kBudgetIncrement;
      if (nCode == QP_NAN) {
        m_dLinDepSensitivity *= kSensitivityGrowth;
        std::memcpy(m_pPrimal.get(), qp.pStart, sizeof(double) * static_cast<size_t>(n));
      }
    }
  }
  if (m_nPrecisionViolations > kViolationsBeforeRelaxing) {
    m_nPrecisionViolations = 0;
    dTolerance *= kToleranceRelaxation;
  }
  // Dual values that changed were computed by this call; unchanged ones may
  // still be those the training run started with.
  if (std::memcmp(dDualBefore, m_pDual.get(), sizeof dDualBefore) != 0) m_bOwnDual = true;
  dThreshold = (m > 0 && nCode != QP_NAN) ? m_pDual[1] - m_pDual[0] : 0.0;
  const bool bThresholdFromDual = m > 0 && nCode != QP_NAN;
  if (nCode == QP_ONE_VARIABLE && n == 1 && m > 0) {
    // A lone variable cannot move under the equality, and no dual solve has
    // produced a threshold for it: take the one that puts it on its margin,
    // b = ce (g0 + G x0), so that the driver does not select it forever.
    dThreshold = qp.pEqCoef[0] * (qp.pLinear[0] + qp.pHessian[0] * qp.pStart[0]);
  } else if (bThresholdFromDual && !m_bOwnDual) {
    m_bCarriedDualUsed = true;
  }
  return m_pPrimal.get();
}

bool CSubproblemSolver::HoldsFiniteState() const {
  const bool bFiniteDual = !m_pDual || (std::isfinite(m_pDual[0]) && std::isfinite(m_pDual[1]));
  return bFiniteDual && std::isfinite(m_dLinDepSensitivity);
}

SolverState CSubproblemSolver::GetState() const {
  SolverState state;
  state.nPrecisionViolations = m_nPrecisionViolations;
  state.nMaxIterations = m_nMaxIterations;
  state.dLinDepSensitivity = m_dLinDepSensitivity;
  if (m_pPrimal) {
    state.nCapacity = m_nCapacity;
    state.dDual[0] = m_pDual[0];
    state.dDual[1] = m_pDual[1];
  }
  return state;
}

void CSubproblemSolver::SetState(const SolverState& state) {
  m_nPrecisionViolations = state.nPrecisionViolations;
  m_nMaxIterations = state.nMaxIterations;
  m_dLinDepSensitivity = state.dLinDepSensitivity;
  m_nCapacity = state.nCapacity;
  if (state.nCapacity == 0) {
    m_pPrimal.reset();
    m_pDual.reset();
    m_pNonOptimal.reset();
    m_pBuffer.reset();
    return;
  }
  Allocate(state.nCapacity);
  m_pDual[0] = state.dDual[0];
  m_pDual[1] = state.dDual[1];
}

}  // namespace svm_internal
