#pragma once
// The learner's subproblem solver: the work areas and adaptive limits that
// every solver run of a learner shares, from its first training run to its
// end, and the rules that retry a failed run and adapt the limits.

#include <cstdint>
#include <memory>

#include "QpSolver.h"
#include "svm/SVM.h"

struct TrainingSettings;

namespace svm_internal {

class CSubproblemSolver {
 public:
  // A training run starts: no dual value of it has been computed yet.
  void BeginRun();

  // Solves one subproblem, retrying a failed run as a two-variable pass, and
  // adapts the limits for every later call. q is the working-set limit of
  // the moment (it sizes the work areas at the first call); `dTolerance` is
  // the driver's tolerance target, relaxed here after too many failed runs;
  // `dThreshold` receives b; `learn` gives the bound tolerance and the
  // highest feature number, and its working-set limit may be lowered.
  // Returns the subproblem's new values, in its order.
  const double* OptimizeSubproblem(int q, const QpSubproblem& qp, double& dTolerance, double& dThreshold,
                                   TrainingSettings& learn);

  // The state as the next training run would find it, and the same state
  // put in place (work areas sized for its capacity, dual area zero beyond
  // its first two values).
  SolverState GetState() const;
  void SetState(const SolverState& state);

  // True when the limits and the dual values that the next training run
  // would start from are finite numbers.
  bool HoldsFiniteState() const;

  // True when the run since BeginRun took a threshold from dual values that
  // it had not computed itself, or has not computed the first two dual values.
  bool UsedCarriedDual() const { return m_bCarriedDualUsed || !m_bOwnDual; }

 private:
  // Allocates the work areas for a capacity of c variables, the dual area zero.
  void Allocate(int c);
  // One solver run on `qp` with the current limits.
  int Run(const QpSubproblem& qp, bool bTwoVariablePass, double dTolerance, TrainingSettings& learn);

  std::unique_ptr<double[]> m_pPrimal;       // result area of q values; null until the first solver call
  std::unique_ptr<double[]> m_pDual;         // dual multipliers, 2(q + 1) values
  int32_t m_nPrecisionViolations = 0;        // solver runs without an optimal solution since the last relaxation
  double m_dOptPrecision = 1e-5;             // precision of the dual iteration
  int32_t m_nMaxIterations = 200;            // iteration budget of every solver run
  double m_dLinDepSensitivity = 1e-8;        // pivots below this mark a variable as linearly dependent
  std::unique_ptr<double[]> m_pBuffer;       // work area of 6q^2 + 18q + 9 values
  std::unique_ptr<int32_t[]> m_pNonOptimal;  // q flags: 1 frozen, 0 free
  int32_t m_nCapacity = 0;                   // q the work areas were sized for
  bool m_bOwnDual = false;                   // the first two dual values are this training run's own
  bool m_bCarriedDualUsed = false;           // this run took a threshold from dual values it started with
};

}  // namespace svm_internal
