// A "train.dat" through CTextClassifier::LoadModel, whose checks refuse
// training vectors cut short, of other categories or features, with values
// that are not finite or fewer than the idf of the features were counted
// from; a file it takes then classifies the folder's documents by nearest
// neighbours, as a loaded classifier does (the train target gives the
// learner such files).

#include "FuzzSupport.h"
#include "ResultFolder.h"
#include "engine/ResultFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const CResultFolder folder("result");
  WriteScratchFile("result/train.dat", data, size);
  CTextClassifier engine;
  engine.m_strResultFolder = folder.Folder();
  if (!engine.LoadModel()) return 0;
  folder.ClassifyDocuments(engine);
  result_files::WriteKnnParams(folder.Path("params.dat"), 3, 0);
  engine.Classify();
  return 0;
}
