#pragma once
// The data one training run works on, and the buffers of one call of the
// decomposition loop.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "QpSolver.h"
#include "Shrinking.h"
#include "SvmRecords.h"
#include "WeightVector.h"

struct KernelRowCache;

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
  bool bStoppedEarly = false;  // a decomposition ended before the optimality conditions held

  bool IsLinear() const { return kernel.nKernelType == 0; }
  // The feature entries of all documents.
  int64_t FeatureEntries() const;
};

// Buffers of one call of the decomposition loop, allocated once per call.
struct DecompositionBuffers {
  DecompositionBuffers(int n, int q, bool bLinear);

  std::vector<int32_t> chosen;          // 0, a count, or the marks 99999 / 88888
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

// Sets the weights of `w` at the features of the listed examples back to 0.
void ClearWeights(const TrainingRun& run, const int32_t* pList, CWeightVector& w);
