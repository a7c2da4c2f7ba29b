// A "fsinfo.dat" through CTextClassifier::LoadModel, then the vectors of the
// documents to classify under the settings it holds.

#include "FuzzSupport.h"
#include "ResultFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const CResultFolder folder("result");
  folder.LoadWithInput("fsinfo.dat", data, size);
  return 0;
}
