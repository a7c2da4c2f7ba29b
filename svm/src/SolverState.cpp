// The solver state one training run of a learner leaves to the next, taken
// out of a learner and put into another, so that a category can be trained
// by another learner object exactly as it would be by this one.

#include <cstring>

#include "QpSolver.h"
#include "svm/SVM.h"

bool SameSolverLimits(const SolverState& a, const SolverState& b) {
  return a.nPrecisionViolations == b.nPrecisionViolations && a.nMaxIterations == b.nMaxIterations &&
         std::memcmp(&a.dLinDepSensitivity, &b.dLinDepSensitivity, sizeof(double)) == 0 &&
         a.nCapacity == b.nCapacity;
}

bool SameSolverState(const SolverState& a, const SolverState& b) {
  return SameSolverLimits(a, b) && std::memcmp(a.dDual, b.dDual, sizeof a.dDual) == 0;
}

SolverState CSVM::GetSolverState() const {
  SolverState state;
  state.nPrecisionViolations = m_nPrecisionViolations;
  state.nMaxIterations = m_nMaxIterations;
  state.dLinDepSensitivity = m_dLinDepSensitivity;
  if (m_pPrimal) {
    state.nCapacity = m_nSolverCapacity;
    state.dDual[0] = m_pDual[0];
    state.dDual[1] = m_pDual[1];
  }
  return state;
}

void CSVM::SetSolverState(const SolverState& state) {
  m_nPrecisionViolations = state.nPrecisionViolations;
  m_nMaxIterations = state.nMaxIterations;
  m_dLinDepSensitivity = state.dLinDepSensitivity;
  m_nSolverCapacity = state.nCapacity;
  if (state.nCapacity == 0) {
    m_pPrimal.reset();
    m_pDual.reset();
    m_pNonOptimal.reset();
    m_pBuffer.reset();
    return;
  }
  const size_t c = static_cast<size_t>(state.nCapacity);
  m_pPrimal = std::make_unique<double[]>(c);
  m_pDual = std::make_unique<double[]>(2 * (c + 1));
  m_pNonOptimal = std::make_unique<int32_t[]>(c);
  m_pBuffer = std::make_unique<double[]>(static_cast<size_t>(QpWorkAreaSize(state.nCapacity)));
  m_pDual[0] = state.dDual[0];
  m_pDual[1] = state.dDual[1];
}
