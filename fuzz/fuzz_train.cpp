// A training vector file through CSVM::Learn under the linear kernel and an
// indefinite sigmoid kernel, each model then classifying the same file.

#include <algorithm>
#include <vector>

#include "FuzzSupport.h"
#include "svm/SVM.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CSVM svm;
  svm.m_param.m_strTrainFile = svm.m_param.m_strTestFile = WriteScratchFile("train.dat", data, size);
  svm.m_param.m_strModelFile = ScratchFolder() + "model.mdl";
  // A cache of 1 MB instead of 40: rows are evicted sooner, and the
  // sanitizer's quarantine does not fill up with 40 MB buffers.
  svm.m_param.m_nCacheSize = 1;
  svm.m_param.m_dKernelScale = 1.0;
  svm.m_param.m_dKernelOffset = -1.0;
  std::vector<double> values(static_cast<size_t>(std::count(data, data + size, '\n')) + 1);
  for (int nKernel : {0, 3}) {
    svm.m_param.m_nKernelType = nKernel;
    if (svm.Learn(1) >= 0) svm.Classify(values.data(), values.size());
  }
  return 0;
}
