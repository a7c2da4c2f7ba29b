// Kernel-space lengths of documents, |x| = sqrt(K(x,x) - 2 K(x,0) + K(0,0)),
// taken in single precision; their mean sets the default bound C.

#include <cmath>

#include "TrainingRun.h"
#include "svm/SVM.h"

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

}  // namespace

float CSVM::DocumentRadius(const KernelSettings& kernel, const SvmDoc& doc) {
  const SvmDoc& zero = NullDocument();
  const double dSquare = static_cast<double>(Kernel(kernel, doc, doc)) - 2.0 * Kernel(kernel, doc, zero) +
                         static_cast<double>(Kernel(kernel, zero, zero));
  return static_cast<float>(std::sqrt(static_cast<float>(dSquare)));
}

double CSVM::MaxDocumentRadius(int nDocs, const KernelSettings& kernel, const SvmDoc* pDocs) {
  double dMax = 0.0;
  for (int i = 0; i < nDocs; ++i) {
    const double r = DocumentRadius(kernel, pDocs[i]);
    if (r > dMax) dMax = r;
  }
  return dMax;
}

double CSVM::MeanDocumentRadius(int nDocs, const KernelSettings& kernel, const SvmDoc* pDocs) {
  if (nDocs <= 0) return 0.0;
  double dSum = 0.0;
  for (int i = 0; i < nDocs; ++i) dSum += DocumentRadius(kernel, pDocs[i]);
  return dSum / nDocs;
}

// Unlabelled examples are left out of the optimisation (their bound stays 0),
// so the transductive training ends at the first convergence.
int CSVM::TransductionStep(TrainingRun&, int) { return 0; }
