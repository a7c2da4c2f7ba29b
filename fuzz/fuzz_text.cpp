// GBK text through CWordSegment::SegmentFile with this build's data folder,
// names recognised and parts of speech tagged as preprocessing does it.
// Without a data folder the harness exits with 77 (the test is skipped).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "segmentation/WordSegment.h"

#ifndef ZARVIC_DATA_PARENT
#error "ZARVIC_DATA_PARENT names the folder that holds the data folder"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWordSegment* const pSegmenter = [] {
    static CWordSegment segmenter;
    if (!segmenter.LoadData(ZARVIC_DATA_PARENT)) {
      std::fprintf(stderr, "no data folder in %s\n", ZARVIC_DATA_PARENT);
      std::exit(77);
    }
    segmenter.m_nAnalysisMode = 2;
    return &segmenter;
  }();
  const std::string source = WriteScratchFile("input.txt", data, size);
  pSegmenter->SegmentFile(source.c_str(), (ScratchFolder() + "input.cla").c_str());
  return 0;
}
