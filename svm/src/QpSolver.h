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

// Doubles of the work area for q variables with the equality constraint.
inline long long QpWorkAreaSize(int q) { return 6LL * q * q + 18LL * q + 9; }

// One solver run (see QpSolver.cpp). `pResult` receives n values; `pDual`
// holds 2(n + m) values whose first two are the equality multipliers after a
// dual solve with the constraint. The dual iteration takes at most
// `nStepsLeft` steps (at least one) besides its budget, and takes off the
// steps it took.
int SolveBoxQp(int n, int m, int nBudget, int nGoal, int nTwoVariablePass, const double* G, const double* g0,
               const double* ce, const double* ce0, const double* low, const double* up, double* pResult,
               const double* x0, double* pDual, int32_t* pFrozen, double* pWork, double dPrecision,
               double dTolerance, double dEpsA, double dSensitivity, int64_t& nStepsLeft);

// Gauss-Jordan inversion of M (destroyed) into `pInverse`, skipping the
// variables flagged in `pFrozen` and flagging every pivot below `dSensitivity`.
void InvertMatrix(double* M, int n, double* pInverse, double dSensitivity, int32_t* pFrozen);

// Copies the n x n matrix `pFrom` into `pTo`.
void CopyMatrix(int n, const double* pFrom, double* pTo);

// Exchanges rows r1 and r2 of the n x n matrix M, then its columns r1 and r2.
void SwapRowAndColumn(int n, double* M, int r1, int r2);
