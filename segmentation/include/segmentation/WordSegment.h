#pragma once
// The one entry point of the Chinese word segmenter: loads the data folder,
// turns one raw GBK document into a word-per-line list, frees the data.
//
// A document is cut into tokens (runs of ASCII letters and digits, runs of
// Chinese characters). ASCII tokens of two bytes or more that do not begin
// with a digit and single Chinese characters are written as they stand;
// longer Chinese runs are segmented between the markers "始##始" and
// "末##末" by the bigram segmenter (with name recognition and part-of-speech
// tagging when m_nAnalysisMode is not 0), and every word of every tied best
// segmentation is written. Chinese words found in "stopwords.txt" are dropped.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "segmentation/Dictionary.h"
#include "segmentation/Segment.h"
#include "segmentation/Span.h"
#include "segmentation/TextTokenizer.h"
#include "segmentation/UnknowWord.h"

// Hashes stop words and the words looked up among them alike.
struct CStopWordHash {
  using is_transparent = void;
  size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
};

struct SegmentWork;

class CWordSegment {
 public:
  CWordSegment();
  virtual ~CWordSegment();
  CWordSegment(const CWordSegment&) = delete;
  CWordSegment& operator=(const CWordSegment&) = delete;

  // Loads the data under `folder` + "/data/" (a native path without a
  // trailing separator): "coreDict.dct", "lexical.ctx", "BigramDict.dct" and
  // "stopwords.txt" are required; the name recognizers' "nr", "ns" and "tr"
  // ".dct" and ".ctx" pairs are optional. Returns true at once when the data
  // are loaded already. Returns false at the first required file that cannot
  // be read or is malformed, and then frees whatever it had loaded, so that
  // the next call loads everything again.
  bool LoadData(const char* folder);

  // Releases everything loaded; afterwards nothing is loaded.
  void FreeData();

  // Segments the GBK file `source` into `output` (native paths), one kept
  // word per line ending in CR LF. Returns the number of words written, or -1
  // when no data are loaded, the source is no regular file or cannot be
  // opened, or the output cannot be written whole; the output is then not
  // created or changed (it reaches its name only when written whole).
  int SegmentFile(const char* source, const char* output);

  // Segments `text`, the bytes of a whole GBK document read by the caller,
  // into `output` as SegmentFile does with the bytes of its source (a NUL
  // byte ends the text). Returns the number of words written, or -1 when no
  // data are loaded or the output cannot be written whole (it is then not
  // created or changed).
  int SegmentText(std::string_view text, const char* output);

  // True when `word` is a stop word.
  bool IsStopWord(const char* word) const;

  // Cuts the next token of the NUL-terminated `text` from byte `nPos` into
  // g_szToken and moves `nPos` past it; returns the token's byte length (0 at
  // the end of the text or for a token that a dropped character ended).
  size_t NextToken(const char* text, size_t& nPos);

  // Segments the Chinese `token` (at most kMaxChineseTokenBytes bytes); the
  // result is m_segment.m_nListCount word lists of m_segment. Returns true.
  bool SegmentSentence(const char* token);

  int32_t m_nLoadState = 0;  // 0 nothing loaded, 1 all data loaded
  std::unordered_map<std::string, int, CStopWordHash, std::equal_to<>> m_mapStopWords;
  // 0: plain bigram segmentation; any other value also recognises names and
  // tags parts of speech.
  int16_t m_nAnalysisMode = 0;
  double m_dSmoothing = 0.1;  // smoothing weight of the bigram cost
  char m_szSentence[kTokenBufferSize] = {};
  CSegment m_segment;
  CDictionary m_coreDict;
  CDictionary m_bigramDict;
  CSpan m_posTagger;
  CUnknowWord m_personRecognizer;
  CUnknowWord m_translitRecognizer;
  CUnknowWord m_placeRecognizer;

 private:
  friend class CSegmentWorker;

  bool LoadAll(const std::string& data);
  bool LoadStopWords(const std::string& path);
  // The facade's own working state: g_szToken, m_szSentence, m_segment, the
  // taggers of m_posTagger and the recognizers, and m_output.
  SegmentWork OwnWork();
  // SegmentFile and SegmentText with the working state `work`; the data
  // are only read.
  int SegmentFileWith(SegmentWork& work, const char* source, const char* output) const;
  int SegmentTextWith(SegmentWork& work, std::string_view text, const char* output) const;

  std::string m_output;  // the word list of the document being segmented
};

// The working state of one thread that segments documents with the data of
// a loaded CWordSegment, which it only reads: its own token and sentence
// buffers, word lists and graphs, output, and taggers that read the
// facade's statistics. Several workers may segment at once over one facade,
// which must stay loaded meanwhile; each gives the words the facade gives.
class CSegmentWorker {
 public:
  explicit CSegmentWorker(const CWordSegment& data);
  CSegmentWorker(const CSegmentWorker&) = delete;
  CSegmentWorker& operator=(const CSegmentWorker&) = delete;

  // CWordSegment::SegmentFile and CWordSegment::SegmentText with this
  // worker's state.
  int SegmentFile(const char* source, const char* output);
  int SegmentText(std::string_view text, const char* output);

 private:
  const CWordSegment& m_data;
  char m_szToken[kTokenBufferSize] = {};
  char m_szSentence[kTokenBufferSize] = {};
  CSegment m_segment;
  CSpan m_posTagger;
  CSpan m_personTagger;
  CSpan m_translitTagger;
  CSpan m_placeTagger;
  std::string m_output;
};

// The token that CWordSegment::NextToken cut last.
extern char g_szToken[kTokenBufferSize];

// The segmenter's single instance.
extern CWordSegment theWordSegment;
