#pragma once
// The quadratic subproblem of one working set and the routines that solve it:
//   minimise 1/2 x'Gx + g0'x  subject to  low <= x <= up  and, with a
//   threshold, sum_i ce_i x_i + ce0 = 0.

#include <cstdint>

// One subproblem; the arrays belong to the caller.
struct QpSubproblem {
  int32_t nVarCount = 0;        // n
  int32_t nEqCount = 0;         // 1 with the equality constraint, else 0
  double* pEqCoef = nullptr;    // ce (the labels)
  double* pEqConst = nullptr;   // ce0, one value
  double* pHessian = nullptr;   // G, n x n row by row
  double* pLinear = nullptr;    // g0
  double* pStart = nullptr;     // x0
  double* pLow = nullptr;       // lower bounds
  double* pUp = nullptr;        // upper bounds
};

// Result codes of one solver run.
enum QpResult {
  QP_SOLVED = 1,          // optimal for every free variable, equality holds
  QP_DUAL_CONVERGED = 2,  // a dual sweep changed nothing, conditions not all met
  QP_ITERATION_LIMIT = 3, // budget used up
  QP_NAN = 4,             // the result is not a number
  QP_ONE_VARIABLE = 5     // with the equality at most one free variable: nothing moves
};

namespace svm_internal {

// The limits of one solver run.
struct QpLimits {
  int32_t nBudget = 200;           // iteration budget; the dual iteration starts with a fifth of it
  bool bInsist = false;            // the run insists on primal optimality: its allowance may grow much further
  bool bTwoVariablePass = false;   // only the steepest feasible pair may move
  double dPrecision = 1e-5;        // precision of the dual iteration
  double dTolerance = 0.001;       // tolerance on the optimality conditions
  double dBoundTolerance = 1e-15;  // a value within this of a bound lies on it
  double dSensitivity = 1e-8;      // pivots below this mark a variable as linearly dependent
};

// The areas a solver run writes, for n variables and m equality constraints.
struct QpWorkAreas {
  double* pResult = nullptr;   // n values
  double* pDual = nullptr;     // 2(n + m) values; the first two are the equality multipliers after a dual solve
  int32_t* pFrozen = nullptr;  // max(n, 2) flags: 1 frozen, 0 free
  double* pWork = nullptr;     // QpWorkAreaSize(n) values
};

// Doubles of the work area for q variables with the equality constraint.
inline long long QpWorkAreaSize(int q) { return 6LL * q * q + 18LL * q + 9; }

// One solver run (see QpSolver.cpp). The dual iteration takes at most
// `nStepsLeft` steps (at least one) besides its budget, and takes off the
// steps it took.
int SolveBoxQp(const QpSubproblem& qp, const QpLimits& limits, const QpWorkAreas& areas, int64_t& nStepsLeft);

// Gauss-Jordan inversion of M (destroyed) into `pInverse`, skipping the
// variables flagged in `pFrozen` and flagging every pivot below `dSensitivity`.
void InvertMatrix(double* M, int n, double* pInverse, double dSensitivity, int32_t* pFrozen);

// Copies the n x n matrix `pFrom` into `pTo`.
void CopyMatrix(int n, const double* pFrom, double* pTo);

// Exchanges rows r1 and r2 of the n x n matrix M, then its columns r1 and r2.
void SwapRowAndColumn(int n, double* M, int r1, int r2);

}  // namespace svm_internal
