// A model file through CSVM::Classify, over a few test documents.

#include "FuzzSupport.h"
#include "svm/SVM.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string test = WriteScratchFile("test.dat", "1 1:1\n2 2:0.6 7:0.8\n0\n1 3:0.5 100:0.5\n");
  CSVM svm;
  svm.m_param.m_strTestFile = test;
  svm.m_param.m_strModelFile = WriteScratchFile("input.mdl", data, size);
  double values[8];
  svm.Classify(values, 8);
  return 0;
}
