#pragma once
// The data one training run works on, what it leaves for the learner's
// inspection values, and the buffers of one call of the decomposition loop.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Kernel.h"
#include "QpSolver.h"
#include "Shrinking.h"
#include "SvmRecords.h"
#include "WeightVector.h"

struct KernelRowCache;

// What one training run leaves for the learner's inspection values.
struct TrainingReport {
  int32_t nIterations = 0;         // iterations of the first decomposition
  int32_t nMisclassified = 0;      // training examples on the wrong side of the hyperplane
  KernelTally kernelValues;        // the run's kernel values: how many, and whether one was not finite
  double dMaxDiff = 0.0;           // largest violation left by the first decomposition
  bool bStoppedEarly = false;      // a decomposition ended before the optimality conditions held
  char szMessage[64] = {};         // "Number of switches: N\n" when the transductive step finished; else empty
};

// Documents, labels, settings and the per-example arrays of one training run.
struct TrainingRun {
  TrainingRun(const SvmDoc* docs, int32_t* labels, int n, int nMaxFeature, TrainingSettings& learn,
              const KernelSettings& kernel, KernelRowCache* pCache, SvmModel& model)
      : pDocs(docs), pLabels(labels), n(n), nMaxFeature(nMaxFeature), learn(learn), kernel(kernel),
        pCache(pCache), model(model) {}

  const SvmDoc* pDocs;
  int32_t* pLabels;  // +1, -1, 0
  int n;
  int nMaxFeature;
  TrainingSettings& learn;
  const KernelSettings& kernel;
  KernelRowCache* pCache;  // none for the linear kernel
  SvmModel& model;
  ShrinkRecord shrink;
  std::vector<int32_t> inconsistent;
  std::vector<int32_t> unlabeled;
  std::vector<double> alpha;
  std::vector<double> lin;  // sum_j alpha_j y_j K_ij
  TrainingReport report;

  bool IsLinear() const { return kernel.nKernelType == 0; }
  // K(a, b) of the run's kernel, counted in the report.
  float Kernel(const SvmDoc& a, const SvmDoc& b) { return svm_internal::Kernel(kernel, a, b, report.kernelValues); }
  // The feature entries of all documents.
  int64_t FeatureEntries() const;
};

// Buffers of one call of the decomposition loop, allocated once per call.
struct DecompositionBuffers {
  DecompositionBuffers(int n, int q, bool bLinear);

  std::vector<int32_t> chosen;          // 0, a count, or a svm_internal::WorkingSetMark
  std::vector<int32_t> lastSuboptimal;  // last iteration that found the example not optimal
  std::vector<double> alphaOld;
  std::vector<float> kernelRow;         // indexed by example number
  std::vector<int32_t> workingSet;      // ended by -1
  std::vector<int32_t> activeList;      // ended by -1
  std::vector<double> criterion;
  std::vector<int32_t> selected;
  std::vector<int32_t> keys;
  CWeightVector weights;                // of the linear kernel; all zero between uses
  std::vector<double> qpStorage;        // the subproblem's arrays
  QpSubproblem qp;
  int nChosen = 0;                      // members of the working set
  int nCacheSelected = 0;               // taken from cached rows in the last selection that ran
  int nIteration = 1;
};

namespace svm_internal {

// What the loop does next.
enum class Retrain : int32_t {
  kNone = 0,        // converged: the loop ends
  kContinue = 1,    // conditions violated: another iteration
  kRestart = 2,     // examples were set aside (or a transductive pair is switched): restart from their removal
  kRelabelled = 3,  // the transductive step changed labels or bounds: another iteration
};

// Marks in `chosen` of the examples a restart puts into the working set.
enum WorkingSetMark : int32_t {
  kMarkSetAside = 99999,  // inconsistent or held out: its multiplier was set to 0
  kMarkEquality = 88888,  // its multiplier was lowered to repair the equality
};

// Sets the weights of `w` at the features of the listed examples back to 0.
void ClearWeights(const TrainingRun& run, const int32_t* pList, CWeightVector& w);

}  // namespace svm_internal
