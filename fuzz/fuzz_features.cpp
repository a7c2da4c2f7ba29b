// A "features.txt" through CTextClassifier::LoadModel, then the vectors of the
// documents to classify under the features it names.

#include "FuzzSupport.h"
#include "ResultFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const CResultFolder folder("result");
  folder.LoadWithInput("features.txt", data, size);
  return 0;
}
