// Segmented ".seg" documents through the rough-set feature selection: the
// input, cut at every form feed (0x0C) into at most 12 documents shared out
// among three categories beside a fixed one, is preprocessed, indexed and
// reduced, so that the rough-set step reads every document again as its
// decision table's objects; features are then picked twice from the
// ranking, and "train.dat" written.

#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "engine/TextClassifier.h"
#include "platform/Gbk.h"

namespace {

constexpr size_t kMaxDocuments = 12;
constexpr int kCategories = 3;

// Writes the documents of the input anew into "roughset/train/c0" .. "c2";
// returns how many there are.
uint32_t WriteDocuments(const uint8_t* data, size_t size) {
  std::error_code ec;
  std::filesystem::remove_all(ScratchFolder() + "roughset/train", ec);
  static const std::string fixed = gbk::FromUtf8("甲:1\r\n丁:4\r\n").value();
  WriteScratchFile("roughset/train/c0/fixed.seg", fixed);
  uint32_t nDocs = 1;
  size_t start = 0;
  for (size_t i = 0; nDocs <= kMaxDocuments; ++i) {
    if (i < size && data[i] != '\f') continue;
    const std::string name = "roughset/train/c" + std::to_string(nDocs % kCategories) + "/d" + std::to_string(nDocs) + ".seg";
    WriteScratchFile(name, data + start, i - start);
    ++nDocs;
    start = i + 1;
    if (i >= size) break;
  }
  return nDocs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t nDocs = WriteDocuments(data, size);
  std::error_code ec;
  std::filesystem::create_directories(ScratchFolder() + "roughset/result", ec);
  CTextClassifier engine;
  engine.m_strTrainingFolder = ScratchFolder() + "roughset/train/";
  engine.m_strResultFolder = ScratchFolder() + "roughset/result/";
  engine.m_nTextFormat = 1;
  engine.m_nClassCount = kCategories;
  engine.m_nTrainingDocs = nDocs;
  engine.PreprocessTraining();
  engine.BuildFeatureIndex();
  engine.m_nFSMethod = 3;
  for (uint32_t nDimension : {20u, 3u}) {
    engine.m_nNewDimension = nDimension;
    engine.SelectFeatures();
  }
  engine.WriteVectorFile();
  return 0;
}
