// Kernel-space lengths of documents, |x| = sqrt(K(x,x) - 2 K(x,0) + K(0,0)),
// taken in single precision; their mean sets the default bound C. And the
// xi/alpha estimates of the error rate, recall and precision of a trained
// model: example i can be a leave-one-out error only when
// rho a_i R^2 + xi_i >= 1 (R the largest length); with a depth D the greedy
// search below tightens the test by spreading a_i over up to D free support
// vectors.

#include "Estimates.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace svm_internal {

namespace {

const SvmDoc& NullDocument() {
  static const SvmDoc doc = [] {
    SvmDoc d;
    d.pFeatures = std::make_unique<FeatureWeight[]>(1);
    d.pFeatures[0] = FeatureWeight{0, 0.0};
    return d;
  }();
  return doc;
}

float DocumentRadius(const KernelSettings& kernel, const SvmDoc& doc, KernelTally& tally) {
  const SvmDoc& zero = NullDocument();
  const double dSquare = static_cast<double>(Kernel(kernel, doc, doc, tally)) -
                         2.0 * Kernel(kernel, doc, zero, tally) +
                         static_cast<double>(Kernel(kernel, zero, zero, tally));
  return static_cast<float>(std::sqrt(static_cast<float>(dSquare)));
}

}  // namespace

double MaxDocumentRadius(int nDocs, const KernelSettings& kernel, const SvmDoc* pDocs, KernelTally& tally) {
  double dMax = 0.0;
  for (int i = 0; i < nDocs; ++i) {
    const double r = DocumentRadius(kernel, pDocs[i], tally);
    if (r > dMax) dMax = r;
  }
  return dMax;
}

double MeanDocumentRadius(int nDocs, const KernelSettings& kernel, const SvmDoc* pDocs, KernelTally& tally) {
  if (nDocs <= 0) return 0.0;
  double dSum = 0.0;
  for (int i = 0; i < nDocs; ++i) dSum += DocumentRadius(kernel, pDocs[i], tally);
  return dSum / nDocs;
}

double SupportVectorRadius(const SvmModel& model, const KernelSettings& kernel, KernelTally& tally) {
  double dMax = 0.0;
  for (int i = 1; i < model.nSvCount; ++i) {
    const double r = DocumentRadius(kernel, *model.ppSupportVectors[static_cast<size_t>(i)], tally);
    if (r > dMax) dMax = r;
  }
  return dMax;
}

void EstimateXiAlpha(TrainingRun& run, double& dError, double& dRecall, double& dPrecision) {
  const TrainingSettings& learn = run.learn;
  const SvmModel& model = run.model;
  const double r = MaxDocumentRadius(run.n, run.kernel, run.pDocs, run.report.kernelValues), r2 = r * r;
  std::vector<int32_t> freeVectors;
  if (learn.nXaDepth > 0) {
    for (int i = 1; i < model.nSvCount; ++i) {
      const size_t doc = static_cast<size_t>(model.ppSupportVectors[static_cast<size_t>(i)]->nDocNum);
      if (run.alpha[doc] < learn.pCosts[doc] - learn.dBoundTolerance) freeVectors.push_back(static_cast<int32_t>(doc));
    }
    std::sort(freeVectors.begin(), freeVectors.end());
  }
  int nLabelled = 0, nPositive = 0, nErrors = 0, nPosErrors = 0, nNegErrors = 0;
  for (int i = 0; i < run.n; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (run.unlabeled[s]) continue;
    const int y = run.pLabels[i];
    ++nLabelled;
    if (y > 0) ++nPositive;
    const double a = run.alpha[s];
    const double xi = std::max(0.0, 1.0 - (run.lin[s] - model.dThreshold) * y);
    if (learn.dRho * a * r2 + xi < 1.0) continue;
    // With a_i = 0 the candidate already has xi_i >= 1, an error whatever the spread.
    bool bError = true;
    if (learn.nXaDepth > 0 && a > 0.0) {
      const double s2 = SpreadAlphaGreedily(run, freeVectors.data(), static_cast<int>(freeVectors.size()), i,
                                            (1.0 - xi - a * r2) / (2.0 * a));
      bError = a * run.pDocs[i].dSquaredLength + 2.0 * a * s2 + xi >= 1.0;
    }
    if (!bError) continue;
    ++nErrors;
    if (y > 0) ++nPosErrors;
    else ++nNegErrors;
  }
  // A share of nothing stays -1, as an estimate not computed.
  dError = nLabelled ? 100.0 * nErrors / nLabelled : -1.0;
  dRecall = nPositive ? 100.0 * (1.0 - static_cast<double>(nPosErrors) / nPositive) : -1.0;
  const int nDenominator = nPositive - nPosErrors + nNegErrors;
  dPrecision = nDenominator ? 100.0 * (nPositive - nPosErrors) / nDenominator : -1.0;
}

// The smallest value over depths d of
//   |sum_{j<=d} x_{e_j}|^2 / (2 (d+1)^2) - sum_{j<=d} K(x_t, x_{e_j}) / (d+1),
// with e_0, e_1, ... chosen greedily among the free support vectors; stops as
// soon as a value falls below dThreshold.
double SpreadAlphaGreedily(TrainingRun& run, const int32_t* pFreeVectors, int nFree, int t, double dThreshold) {
  const size_t m = static_cast<size_t>(nFree);
  const SvmDoc* pDocs = run.pDocs;
  std::vector<float> row(m);
  for (size_t k = 0; k < m; ++k) row[k] = run.Kernel(pDocs[t], pDocs[pFreeVectors[k]]);
  std::vector<std::vector<float>> cache;  // row d: K(x_{e_d}, x_{v_k}) for every k
  std::vector<size_t> chosen;             // e_0, e_1, ...
  std::vector<char> taken(m, 0);
  double dBest = 0.0, dSquare = 0.0, dLinear = 0.0;
  for (int d = 0; d < run.learn.nXaDepth; ++d) {
    const size_t ud = static_cast<size_t>(d);
    if (d >= 1) {
      const size_t e = chosen[ud - 1];
      dSquare += cache[ud - 1][e];
      for (size_t j = 0; j + 1 < ud; ++j) dSquare += 2.0 * cache[ud - 1][chosen[j]];
      dLinear += row[e];
    }
    bool bFound = false;
    double dDepthBest = 0.0;
    size_t eBest = 0;
    for (size_t k = 0; k < m; ++k) {
      if (pFreeVectors[k] == t || taken[k]) continue;
      double dSum = dSquare + pDocs[pFreeVectors[k]].dSquaredLength;
      for (size_t j = 0; j < ud; ++j) dSum += 2.0 * cache[j][k];
      const double dValue = dSum / (2.0 * (d + 1) * (d + 1)) - (dLinear + row[k]) / (d + 1);
      if (!bFound || dValue < dDepthBest) {
        dDepthBest = dValue;
        eBest = k;
        bFound = true;
      }
      if (dValue < dThreshold) break;
    }
    if (!bFound) break;
    chosen.push_back(eBest);
    taken[eBest] = 1;
    std::vector<float>& next = cache.emplace_back(m);
    for (size_t k = 0; k < m; ++k) next[k] = run.Kernel(pDocs[pFreeVectors[eBest]], pDocs[pFreeVectors[k]]);
    if (d == 0 || dDepthBest < dBest) dBest = dDepthBest;
    if (dBest < dThreshold) break;
  }
  return dBest;
}

}  // namespace svm_internal
