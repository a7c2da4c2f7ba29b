#pragma once
// The decomposition loop of one training run and its steps: select a
// working set, solve its subproblem, update lin and the model, check the
// optimality conditions, shrink and reactivate.

#include "TrainingRun.h"

namespace svm_internal {

class CSubproblemSolver;

// One call of the decomposition loop over a training run, with the buffers
// of the call.
class CDecomposition {
 public:
  CDecomposition(TrainingRun& run, CSubproblemSolver& solver);

  // Runs the loop in `mode` (kContinue, or kRestart after examples were set
  // aside) with `nHeldOut` (-1 for none) kept out of every working set, until
  // the conditions hold within the tolerance target or the loop stops
  // converging. `dMaxDiff` receives the largest violation left. Returns the
  // iterations done plus one.
  int RunDecomposition(double& dMaxDiff, int nHeldOut, Retrain mode);

  // The steps of one iteration.
  void SelectWorkingSet(Retrain retrain, int nHeldOut);
  int SelectBySteepestGradient(int nWanted);
  int SelectFromCache(int nWanted);
  void OptimizeWorkingSet(double& dTarget);
  void BuildSubproblem();
  void AddMultiplierChanges();
  int UpdateModel();
  Retrain MeasureViolation(int nIteration, double dTarget, double& dMaxDiff, int& nMisclassified);
  void RestoreShrunkExamples(double& dMaxDiff);

  DecompositionBuffers& Buffers() { return m_work; }

 private:
  // Repairs sum_i y_i a_i = 0 after multipliers were set to 0.
  void RestoreEquality();
  // Shrinks the active set every tenth iteration.
  int ShrinkActiveSet(int nActive, int nSupportVectors);

  TrainingRun& m_run;
  CSubproblemSolver& m_solver;
  DecompositionBuffers m_work;
};

}  // namespace svm_internal
