#pragma once
// Kernel-space lengths of documents and the xi/alpha estimates of a trained model.

#include <cstdint>

#include "TrainingRun.h"

namespace svm_internal {

// The largest and the mean kernel-space length of the n documents; kernel
// values are counted in `tally`.
double MaxDocumentRadius(int nDocs, const KernelSettings& kernel, const SvmDoc* pDocs, KernelTally& tally);
double MeanDocumentRadius(int nDocs, const KernelSettings& kernel, const SvmDoc* pDocs, KernelTally& tally);

// The largest kernel-space length of the model's support vectors.
double SupportVectorRadius(const SvmModel& model, const KernelSettings& kernel, KernelTally& tally);

// The xi/alpha estimates of the error rate, recall and precision in percent
// (-1 where a share of nothing would be taken).
void EstimateXiAlpha(TrainingRun& run, double& dError, double& dRecall, double& dPrecision);

// The greedy spread of a_t over up to depth free support vectors (see Estimates.cpp).
double SpreadAlphaGreedily(TrainingRun& run, const int32_t* pFreeVectors, int nFree, int t, double dThreshold);

}  // namespace svm_internal
