// A segmented ".seg" document through the engine's steps: as a training
// document beside one of another category (preprocessing, feature index,
// chi-square selection, "train.dat"), and as a document to classify.

#include "FuzzSupport.h"
#include "ResultFolder.h"
#include "platform/Gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const CResultFolder folder("result");
  static const std::string other = gbk::FromUtf8("甲:1\r\n丁:4\r\n").value();
  WriteScratchFile("train/b/other.seg", other);
  WriteScratchFile("train/a/input.seg", data, size);
  WriteScratchFile("result/docs/input.seg", data, size);
  CTextClassifier engine;
  engine.m_strTrainingFolder = ScratchFolder() + "train/";
  engine.m_strResultFolder = folder.Folder();
  engine.m_nTextFormat = 1;
  engine.m_nClassCount = 2;
  engine.m_nTrainingDocs = 2;
  engine.PreprocessTraining();
  engine.BuildFeatureIndex();
  engine.m_nFSMethod = 0;
  engine.m_nNewDimension = 50;
  engine.SelectFeatures();
  engine.WriteVectorFile();
  folder.ClassifyDocuments(engine);
  return 0;
}
