// A vector file ("train.dat", "test.dat", "example.dat") through its two
// readers: as the training vectors and the documents of the neighbour
// classifier, under each similarity, and as the documents to classify under
// a linear and a radial-basis model.

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/KnnClassifier.h"
#include "svm/SVM.h"

namespace {

// The two models, trained once from a small fixed file.
struct Models {
  Models() {
    CSVM svm;
    svm.m_param.m_strTrainFile = WriteScratchFile("models/train.dat", "1 1:0.6 2:0.8\n2 2:1\n1 1:1\n2 1:0.3 3:0.9\n");
    for (int nKernel : {0, 2}) {
      svm.m_param.m_nKernelType = nKernel;
      svm.m_param.m_strModelFile = ScratchFolder() + "models/model" + std::to_string(nKernel) + ".mdl";
      svm.Learn(1);
      paths.push_back(svm.m_param.m_strModelFile);
    }
  }
  std::vector<std::string> paths;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Models models;
  const std::string path = WriteScratchFile("knn/train.dat", data, size);
  for (uint32_t nSimilarity : {0u, 1u, 2u}) {
    CKnnClassifier knn;
    knn.m_strResultFolder = ScratchFolder() + "knn/";
    knn.m_nClassCount = 3;
    knn.m_nK = 3;
    knn.m_nSimilarity = nSimilarity;
    std::vector<int> answers;
    knn.ClassifyFile(path, answers);
  }
  std::vector<double> values(static_cast<size_t>(std::count(data, data + size, '\n')) + 1);
  CSVM svm;
  svm.m_param.m_strTestFile = path;
  for (const std::string& model : models.paths) {
    svm.m_param.m_strModelFile = model;
    svm.Classify(values.data(), values.size());
  }
  return 0;
}
