#pragma once
// The one entry point of the Chinese word segmenter: loads the data folder,
// turns one raw GBK document into a word-per-line list, frees the data.

#include <cstdint>
#include <string>

class CWordSegment {
 public:
  CWordSegment();
  virtual ~CWordSegment();
  CWordSegment(const CWordSegment&) = delete;
  CWordSegment& operator=(const CWordSegment&) = delete;

  // Loads every data file from `folder` + "/data/". Returns true at once when
  // data are loaded already; false at the first file that cannot be read.
  bool LoadData(const char* folder);

  // Releases everything loaded; afterwards nothing is loaded.
  void FreeData();

  // Segments the GBK file `source` into `output`, one kept word per line.
  // Returns the number of words written, or -1 when the source cannot be
  // opened or the output cannot be created.
  int SegmentFile(const char* source, const char* output);

  // 0: plain bigram segmentation; any other value also recognises names and
  // tags parts of speech.
  int16_t m_nAnalysisMode = 0;

 private:
  int32_t m_nLoadState = 0;
};

// The segmenter's single instance.
extern CWordSegment theWordSegment;
