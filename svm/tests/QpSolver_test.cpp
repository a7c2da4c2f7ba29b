/*
 * Checks the subproblem solver and its matrix inversion against small quadratic programs whose
 * answers can be worked by hand. Subproblem owns the Hessian, linear term, equality coefficients,
 * start point and box bounds, and points a QpSubproblem at them. Solve runs OptimizeSubproblem
 * with a tolerance of 0.001 and a threshold starting at 0, then copies out the variables and the
 * threshold. The solver keeps state of its own (linear-dependence sensitivity, precision
 * violations) and may lower nMaxQpSize in the settings it is given, so most tests build a fresh
 * solver and fresh settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QpSolver.h"
#include "SvmTestSupport.h"

namespace {

using namespace svm_internal;

// A subproblem owning its arrays.
struct Subproblem {
  // qp holds pointers into this object's own vectors, so copying a Subproblem copies pointers that
  // still lead into the original; every lower bound is 0.
  Subproblem(int n, int m, std::vector<double> G, std::vector<double> g0, std::vector<double> ce, double ce0,
             std::vector<double> start, std::vector<double> up)
      : G(std::move(G)), g0(std::move(g0)), ce(std::move(ce)), ce0(ce0), start(std::move(start)),
        low(static_cast<size_t>(n), 0.0), up(std::move(up)) {
    qp.nVarCount = n;
    qp.nEqCount = m;
    qp.pHessian = this->G.data();
    qp.pLinear = this->g0.data();
    qp.pEqCoef = this->ce.data();
    // pEqConst points at the single constant even when nEqCount is 0, as in the box-only test.
    qp.pEqConst = &this->ce0;
    qp.pStart = this->start.data();
    qp.pLow = low.data();
    qp.pUp = this->up.data();
  }
  std::vector<double> G, g0, ce;
  double ce0;
  std::vector<double> start, low, up;
  QpSubproblem qp;
};

struct Solution {
  std::vector<double> x;
  double dThreshold;
};

// The returned pointer gives nVarCount values, which are copied into the Solution straight away.
Solution Solve(CSubproblemSolver& solver, const Subproblem& s, TrainingSettings& learn) {
  double dTolerance = 0.001, dThreshold = 0.0;
  const double* x = solver.OptimizeSubproblem(learn.nMaxQpSize, s.qp, dTolerance, dThreshold, learn);
  return {std::vector<double>(x, x + s.qp.nVarCount), dThreshold};
}

// Only nMaxFeature is set; it matters because the solver lowers nMaxQpSize when there are few
// features.
TrainingSettings Settings(int nMaxFeature) {
  TrainingSettings learn;
  learn.nMaxFeature = nMaxFeature;
  return learn;
}

TEST(InvertMatrixTest, InvertsAndFlagsDependentPivots) {
  double M[4] = {4, 2, 2, 3};
  double inv[4];
  int32_t frozen[2] = {0, 0};
  InvertMatrix(M, 2, inv, 1e-8, frozen);
  EXPECT_NEAR(inv[0], 0.375, 1e-12);
  EXPECT_NEAR(inv[1], -0.25, 1e-12);
  EXPECT_NEAR(inv[3], 0.5, 1e-12);
  // After the first pivot of 1, the second pivot is 1 - 1 * 1 = 0, below 1e-8, so only the second
  // variable is flagged, and inv[0] is the inverse of the first alone.
  double S[4] = {1, 1, 1, 1};
  InvertMatrix(S, 2, inv, 1e-8, frozen);
  EXPECT_EQ(frozen[0], 0);
  EXPECT_EQ(frozen[1], 1);
  EXPECT_NEAR(inv[0], 1.0, 1e-12);
  // An indefinite matrix is inverted: only a pivot small in magnitude marks
  // its variable as dependent, whatever its sign.
  double I[4] = {1, 2, 2, 1};
  frozen[0] = frozen[1] = 0;
  InvertMatrix(I, 2, inv, 1e-8, frozen);
  EXPECT_EQ(frozen[0], 0);
  EXPECT_EQ(frozen[1], 0);
  EXPECT_NEAR(inv[0], -1.0 / 3, 1e-12);
  EXPECT_NEAR(inv[1], 2.0 / 3, 1e-12);
  EXPECT_NEAR(inv[3], -1.0 / 3, 1e-12);
  // The pivot -1e-9 is below 1e-8 in magnitude, so the first variable is flagged, and -2 inverts
  // to -0.5.
  double T[4] = {-1e-9, 0, 0, -2};
  InvertMatrix(T, 2, inv, 1e-8, frozen);
  EXPECT_EQ(frozen[0], 1);
  EXPECT_EQ(frozen[1], 0);
  EXPECT_NEAR(inv[3], -0.5, 1e-12);
}

TEST(QpSolverTest, SolvesTheTwoPointSubproblem) {
  // Two orthogonal unit vectors of opposite labels at a = 0: a = (1, 1), b = 0.
  CSubproblemSolver solver;
  TrainingSettings learn = Settings(100);
  // Minimising 0.5 x'x - x0 - x1 with x0 = x1 gives x = (1, 1), and the gradient x - 1 - b ce is 0
  // at b = 0.
  Subproblem s(2, 1, {1, 0, 0, 1}, {-1, -1}, {1, -1}, 0.0, {0, 0}, {10, 10});
  Solution r = Solve(solver, s, learn);
  EXPECT_NEAR(r.x[0], 1.0, 1e-6);
  EXPECT_NEAR(r.x[1], 1.0, 1e-6);
  EXPECT_NEAR(r.dThreshold, 0.0, 1e-6);
  // With upper bounds of 0.5 the same optimum is clipped to the box and still keeps x0 = x1.
  Subproblem bounded(2, 1, {1, 0, 0, 1}, {-1, -1}, {1, -1}, 0.0, {0, 0}, {0.5, 0.5});
  r = Solve(solver, bounded, learn);
  EXPECT_NEAR(r.x[0], 0.5, 1e-9);
  EXPECT_NEAR(r.x[1], 0.5, 1e-9);
}

TEST(QpSolverTest, WithoutTheEqualityClipsToTheBox) {
  CSubproblemSolver solver;
  TrainingSettings learn = Settings(100);
  // With no equality each variable minimises on its own: 2 x0 = 2 gives 1, x1 = 3 is clipped to 1,
  // x2 = -0.5 is clipped to 0, and the threshold stays as it started.
  Subproblem s(3, 0, {2, 0, 0, 0, 1, 0, 0, 0, 1}, {-2, -3, 0.5}, {1, 1, -1}, 0.0, {0, 0, 0.5}, {1, 1, 1});
  const Solution r = Solve(solver, s, learn);
  EXPECT_NEAR(r.x[0], 1.0, 1e-6);
  EXPECT_NEAR(r.x[1], 1.0, 1e-9);
  EXPECT_NEAR(r.x[2], 0.0, 1e-9);
  EXPECT_EQ(r.dThreshold, 0.0);
}

TEST(QpSolverTest, ProjectsAnIdenticalPairOfOppositeLabels) {
  CSubproblemSolver solver;
  TrainingSettings learn = Settings(100);
  // The equality is x0 - x1 + 0.3 = 0; putting x0 = x1 - 0.3 leaves 0.045 - 2 x1 + 0.3, which
  // falls as x1 rises, so x1 stops at its bound of 1 and x0 is 0.7.
  Subproblem s(2, 1, {1, -1, -1, 1}, {-1, -1}, {1, -1}, 0.3, {0.2, 0.5}, {1, 1});
  const Solution r = Solve(solver, s, learn);
  EXPECT_NEAR(r.x[0], 0.7, 1e-6);
  EXPECT_NEAR(r.x[1], 1.0, 1e-12);
}

TEST(QpSolverTest, ASingleVariableWithTheEqualityDoesNotMove) {
  // No dual solve gives a threshold for a lone variable; the dual area still
  // holds that of an earlier subproblem (of this run, or of another
  // category's). The threshold puts the variable on its margin instead,
  // b = ce (g0 + G x0), so that the training that selected it can stop.
  CSubproblemSolver solver;
  TrainingSettings learn = Settings(100);
  // Here x0 = x1 = t minimises t^2 - 3t at t = 1.5, and x0 - 1 - b = 0 gives b = 0.5; the lone
  // cases after it must not return that value.
  Subproblem pair(2, 1, {1, 0, 0, 1}, {-1, -2}, {1, -1}, 0.0, {0, 0}, {10, 10});
  EXPECT_NEAR(Solve(solver, pair, learn).dThreshold, 0.5, 1e-6);
  struct Case {
    double ce, g0, G, x0, b;
  } cases[] = {{1, -1, 2, 0.25, -0.5}, {-1, -1, 2, 0.25, 0.5}, {1, -1, 1, 0.0, -1.0}};
  for (const Case& c : cases) {
    Subproblem lone(1, 1, {c.G}, {c.g0}, {c.ce}, 0.0, {c.x0}, {1});
    const Solution r = Solve(solver, lone, learn);
    EXPECT_EQ(r.x[0], c.x0);
    EXPECT_DOUBLE_EQ(r.dThreshold, c.b);
  }
  EXPECT_EQ(solver.GetState().nPrecisionViolations, 0);
}

TEST(QpSolverTest, NotANumberInBothRunsAdaptsTheLimits) {
  CSubproblemSolver solver;
  TrainingSettings learn = Settings(100);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The NaN entries make the solve fail; the start point and a zero threshold come back, two
  // violations are counted, and the sensitivity and working-set limit are adapted to the values
  // pinned below.
  Subproblem s(2, 1, {1, nan, nan, 1}, {-1, -1}, {1, -1}, 0.0, {0.1, 0.1}, {1, 1});
  const Solution r = Solve(solver, s, learn);
  EXPECT_EQ(r.x, (std::vector<double>{0.1, 0.1}));
  EXPECT_EQ(r.dThreshold, 0.0);
  EXPECT_DOUBLE_EQ(solver.GetState().dLinDepSensitivity, 4e-8);
  EXPECT_EQ(solver.GetState().nPrecisionViolations, 2);
  EXPECT_EQ(learn.nMaxQpSize, 9);
}

TEST(QpSolverTest, AnIndefiniteSubproblemStaysInTheBox) {
  CSubproblemSolver solver;
  TrainingSettings learn = Settings(100);
  // {1, 2, 2, 1} has eigenvalues 3 and -1, so no optimum is checked, only that the result stays in
  // the box and the threshold is finite.
  Subproblem s(2, 1, {1, 2, 2, 1}, {-1, -1}, {1, -1}, 0.0, {0, 0}, {1, 1});
  const Solution r = Solve(solver, s, learn);
  for (double x : r.x) {
    EXPECT_GE(x, 0.0);
    EXPECT_LE(x, 1.0);
  }
  EXPECT_TRUE(std::isfinite(r.dThreshold));
}

TEST(QpSolverTest, FewFeaturesLowerTheWorkingSetLimit) {
  struct Case {
    int nMaxFeature, nExpected;
  } cases[] = {{3, 3}, {1, 2}, {50, 10}};
  for (const Case& c : cases) {
    CSubproblemSolver solver;
    TrainingSettings learn = Settings(c.nMaxFeature);
    Subproblem s(2, 1, {1, 0, 0, 1}, {-1, -1}, {1, -1}, 0.0, {0, 0}, {10, 10});
    Solve(solver, s, learn);
    EXPECT_EQ(learn.nMaxQpSize, c.nExpected) << c.nMaxFeature;
  }
}

TEST(QpSolverTest, SolvesALargerWorkingSetToItsConditions) {
  // Ten documents, each with a feature of its own (0.8) and one of two shared
  // ones (0.6, by label, one document of each label crossed over), so that G
  // is positive definite.
  CSubproblemSolver solver;
  TrainingSettings learn = Settings(100);
  const int n = 10;
  std::vector<double> G(n * n), g0(n, -1.0), ce(n), x0(n, 0.0), up(n, 5.0);
  std::vector<int> group(n);
  for (int i = 0; i < n; ++i) {
    ce[static_cast<size_t>(i)] = i % 2 ? -1.0 : 1.0;
    group[static_cast<size_t>(i)] = (i % 2) ^ (i == 4 || i == 7);
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Kernel value: 0.64 on the diagonal plus 0.36 when two documents share a group; in the
      // Hessian it is multiplied by both labels.
      const double k = (i == j ? 0.64 : 0.0) + (group[static_cast<size_t>(i)] == group[static_cast<size_t>(j)] ? 0.36 : 0.0);
      G[static_cast<size_t>(i * n + j)] = ce[static_cast<size_t>(i)] * ce[static_cast<size_t>(j)] * k;
    }
  Subproblem s(n, 1, G, g0, ce, 0.0, x0, up);
  const Solution r = Solve(solver, s, learn);
  double eq = 0.0;
  for (int i = 0; i < n; ++i) {
    // The gradient of the Lagrangian at the result: free variables need it near 0, those at 0 need
    // it non-negative, and those at 5 need it non-positive.
    double grad = g0[static_cast<size_t>(i)] - r.dThreshold * ce[static_cast<size_t>(i)];
    for (int j = 0; j < n; ++j) grad += G[static_cast<size_t>(i * n + j)] * r.x[static_cast<size_t>(j)];
    const double a = r.x[static_cast<size_t>(i)];
    if (a > 1e-9 && a < 5.0 - 1e-9) {
      EXPECT_NEAR(grad, 0.0, 0.002) << i;
    } else if (a <= 1e-9) {
      EXPECT_GE(grad, -0.002) << i;
    } else {
      EXPECT_LE(grad, 0.002) << i;
    }
    eq += ce[static_cast<size_t>(i)] * a;
  }
  EXPECT_NEAR(eq, 0.0, 1e-5);
}

}  // namespace
