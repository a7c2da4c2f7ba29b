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

  bool IsLinear() const { return kernel.nKernelType == 0; }
};

// Buffers of one call of the decomposition loop, allocated once per call.
struct DecompositionBuffers {
  DecompositionBuffers(int n, int q, int nMaxFeature, bool bLinear);

  std::vector<int32_t> chosen;          // 0, a count, or the marks 99999 / 88888
  std::vector<int32_t> lastSuboptimal;  // last iteration that found the example not optimal
  std::vector<double> alphaOld;
  std::vector<float> kernelRow;         // indexed by example number
  std::vector<int32_t> workingSet;      // ended by -1
  std::vector<int32_t> activeList;      // ended by -1
  std::vector<double> criterion;
  std::vector<int32_t> selected;
  std::vector<int32_t> keys;
  // Dense weight buffer of the linear kernel, features 0 .. nMaxFeature;
  // all zero between uses (see ClearWeights).
  std::unique_ptr<double, void (*)(void*)> weights{nullptr, std::free};
  std::vector<double> qpStorage;        // the subproblem's arrays
  QpSubproblem qp;
  int nChosen = 0;                      // members of the working set
  int nCacheSelected = 0;               // taken from cached rows in the last selection that ran
  int nIteration = 1;
};

// Sets back to 0 the entries of `w` at the features of the listed examples.
void ClearWeights(const TrainingRun& run, const int32_t* pList, double* w);
