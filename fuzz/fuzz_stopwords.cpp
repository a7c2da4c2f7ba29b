// A "stopwords.txt" through CWordSegment::LoadData, in a data folder whose
// dictionaries are empty and whose tag table has no symbol, then one small
// document segmented with those stop words.

#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "platform/Gbk.h"
#include "segmentation/Dictionary.h"
#include "segmentation/WordSegment.h"

namespace {

// The data folder's other files and the document, written once.
struct StopWordHome {
  StopWordHome() {
    const std::string emptyDictionary(sizeof(int32_t) * CDictionary::kBlockCount, '\0');
    WriteScratchFile("data/coreDict.dct", emptyDictionary);
    WriteScratchFile("data/BigramDict.dct", emptyDictionary);
    WriteScratchFile("data/lexical.ctx", std::string(sizeof(int32_t), '\0'));
    document = WriteScratchFile("document.txt", gbk::FromUtf8("他说的确实在理。The data 是 12 个 ok\r\n").value());
  }
  std::string document;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const StopWordHome home;
  static CWordSegment segmenter;
  WriteScratchFile("data/stopwords.txt", data, size);
  std::string folder = ScratchFolder();
  folder.pop_back();
  if (segmenter.LoadData(folder.c_str())) {
    segmenter.SegmentFile(home.document.c_str(), (ScratchFolder() + "document.cla").c_str());
    segmenter.IsStopWord("");
  }
  segmenter.FreeData();
  return 0;
}
