// A "params.dat" through CTextClassifier::Classify: the classifier it names
// with the settings it holds, over the result folder's two categories and
// two test documents.

#include "FuzzSupport.h"
#include "ResultFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const CResultFolder folder("result");
  WriteScratchFile("result/params.dat", data, size);
  CTextClassifier engine;
  engine.m_strResultFolder = folder.Folder();
  engine.m_nClassCount = 2;
  engine.m_vecClasses = {{"a", 2}, {"b", 2}};
  engine.m_nVectorMode = 1;
  engine.m_lstResults = {{0, -1, "x.txt"}, {1, -1, "y.txt"}};
  engine.m_lstScores.assign(2, std::vector<double>(2, 0.0));
  engine.Classify();
  return 0;
}
