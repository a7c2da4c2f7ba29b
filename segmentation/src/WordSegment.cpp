#include "segmentation/WordSegment.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "BinaryImage.h"
#include "platform/AtomicFile.h"
#include "platform/Progress.h"
#include "platform/RegularFile.h"
#include "platform/TextScanner.h"

char g_szToken[kTokenBufferSize];
CWordSegment theWordSegment;

namespace {

// Loads the ".dct" file `path` into `dict`; false when it cannot be opened or read.
bool LoadDictionary(CDictionary& dict, const std::string& path) {
  FILE* pFile = std::fopen(path.c_str(), "rb");
  return pFile != nullptr && dict.Load(pFile);
}

constexpr size_t kOutputPieceBytes = 65536;

// Writes the gathered `words` to `pFile`; false when not all of them reached it.
bool WritePiece(const std::string& words, FILE* pFile) {
  return std::fwrite(words.data(), 1, words.size(), pFile) == words.size();
}

// Appends `word` as one line of the word list.
void AppendWord(std::string& output, std::string_view word) {
  output.append(word);
  output.append("\r\n");
}

}  // namespace

CWordSegment::CWordSegment() = default;

CWordSegment::~CWordSegment() { FreeData(); }

bool CWordSegment::LoadData(const char* folder) {
  if (m_nLoadState != 0) return true;
  if (folder == nullptr || !LoadAll(std::string(folder) + "/data/")) {
    FreeData();
    return false;
  }
  m_nLoadState = 1;
  return true;
}

bool CWordSegment::LoadAll(const std::string& data) {
  if (!LoadDictionary(m_coreDict, data + "coreDict.dct")) return false;
  if (!m_posTagger.m_contextStat.Load((data + "lexical.ctx").c_str())) return false;
  m_posTagger.m_nKind = 0;
  m_personRecognizer.LoadRecognizer((data + "nr").c_str(), 1);
  m_placeRecognizer.LoadRecognizer((data + "ns").c_str(), 2);
  m_translitRecognizer.LoadRecognizer((data + "tr").c_str(), 3);
  if (!LoadDictionary(m_bigramDict, data + "BigramDict.dct")) return false;
  return LoadStopWords(data + "stopwords.txt");
}

bool CWordSegment::LoadStopWords(const std::string& path) {
  FILE* pFile = std::fopen(path.c_str(), "rb");
  if (pFile == nullptr) return false;
  std::vector<char> bytes;
  const bool bRead = ReadFileRest(pFile, bytes);
  std::fclose(pFile);
  if (!bRead) return false;
  // Words are separated by any white space, CR and LF included.
  using c_locale::IsSpace;
  size_t i = 0;
  while (i < bytes.size()) {
    while (i < bytes.size() && IsSpace(bytes[i])) ++i;
    const size_t start = i;
    while (i < bytes.size() && !IsSpace(bytes[i])) ++i;
    if (i > start) m_mapStopWords[std::string(&bytes[start], i - start)] = 1;
  }
  return true;
}

void CWordSegment::FreeData() {
  m_mapStopWords.clear();
  m_coreDict.Release();
  m_bigramDict.Release();
  m_posTagger.m_contextStat.Release();
  m_personRecognizer.Release();
  m_translitRecognizer.Release();
  m_placeRecognizer.Release();
  m_nLoadState = 0;
}

bool CWordSegment::IsStopWord(const char* word) const {
  return m_mapStopWords.find(std::string_view(word)) != m_mapStopWords.end();
}

size_t CWordSegment::NextToken(const char* text, size_t& nPos) { return CutToken(text, nPos, g_szToken); }

// What segmenting a document changes: the facade has one set, and every
// CSegmentWorker its own; the loaded data are only read.
struct SegmentWork {
  char (&szToken)[kTokenBufferSize];     // the token cut last
  char (&szSentence)[kTokenBufferSize];  // the token between the markers
  CSegment& segment;
  CSpan& posTagger;
  CSpan& personTagger;
  CSpan& translitTagger;
  CSpan& placeTagger;
  std::string& output;  // the word list of the document being segmented
};

namespace {

// Segments the Chinese `token` into the word lists of work.segment.
void SegmentSentenceWith(const CWordSegment& data, SegmentWork& work, const char* token) {
  char* sentence = work.szSentence;
  const size_t length = strnlen(token, kMaxChineseTokenBytes);
  std::memcpy(sentence, kStartMarker.data(), kStartMarker.size());
  std::memcpy(sentence + kStartMarker.size(), token, length);
  std::memcpy(sentence + kStartMarker.size() + length, kEndMarker.data(), kEndMarker.size());
  sentence[kStartMarker.size() + length + kEndMarker.size()] = '\0';
  CSegment& segment = work.segment;
  segment.SegmentFirstPass(sentence, data.m_coreDict, data.m_bigramDict, data.m_dSmoothing);
  if (data.m_nAnalysisMode != 0) {
    const std::pair<const CUnknowWord*, CSpan*> recognizers[] = {{&data.m_personRecognizer, &work.personTagger},
                                                                 {&data.m_translitRecognizer, &work.translitTagger},
                                                                 {&data.m_placeRecognizer, &work.placeTagger}};
    for (int k = 0; k < segment.m_nListCount; ++k) {
      for (const auto& [recognizer, tagger] : recognizers)
        recognizer->RecognizeNames(segment.List(k), data.m_coreDict, segment.m_optimumNet, segment.m_sentenceGraph,
                                   *tagger);
    }
  }
  segment.SegmentSecondPass(data.m_bigramDict, data.m_coreDict, data.m_dSmoothing);
  if (data.m_nAnalysisMode != 0) {
    for (int k = 0; k < segment.m_nListCount; ++k)
      work.posTagger.TagWordList(segment.List(k), data.m_coreDict, data.m_coreDict);
  }
}

// Appends the words of every word list between the markers, except stop
// words, to `output`; returns how many.
int WriteSentenceWords(const CWordSegment& data, const CSegment& segment, std::string& output) {
  int count = 0;
  for (int k = 0; k < segment.m_nListCount; ++k) {
    const SegmentedWord* list = segment.List(k);
    int n = 0;
    while (list[n].sWord[0] != '\0') ++n;
    for (int i = 1; i < n - 1; ++i) {
      if (data.IsStopWord(list[i].sWord)) continue;
      AppendWord(output, list[i].sWord);
      ++count;
    }
  }
  return count;
}

}  // namespace

bool CWordSegment::SegmentSentence(const char* token) {
  SegmentWork work = OwnWork();
  SegmentSentenceWith(*this, work, token);
  return true;
}

SegmentWork CWordSegment::OwnWork() {
  return {g_szToken,
          m_szSentence,
          m_segment,
          m_posTagger,
          m_personRecognizer.m_span,
          m_translitRecognizer.m_span,
          m_placeRecognizer.m_span,
          m_output};
}

int CWordSegment::SegmentFile(const char* source, const char* output) {
  SegmentWork work = OwnWork();
  return SegmentFileWith(work, source, output);
}

int CWordSegment::SegmentText(std::string_view text, const char* output) {
  SegmentWork work = OwnWork();
  return SegmentTextWith(work, text, output);
}

int CWordSegment::SegmentFileWith(SegmentWork& work, const char* source, const char* output) const {
  if (m_nLoadState == 0) return -1;  // nothing to segment with
  // A pipe or a device named like a document is no document to read.
  FILE* pSource = OpenRegularFile(source);
  if (pSource == nullptr) return -1;
  // A source whose read fails is one that cannot be read.
  std::vector<char> text;
  const bool bRead = ReadFileRest(pSource, text);
  std::fclose(pSource);
  if (!bRead) return -1;
  return SegmentTextWith(work, std::string_view(text.data(), text.size()), output);
}

int CWordSegment::SegmentTextWith(SegmentWork& work, std::string_view source, const char* output) const {
  if (m_nLoadState == 0) return -1;  // nothing to segment with
  // The list reaches its name only when it was written whole.
  CAtomicFile list;
  if (output == nullptr || !list.OpenNative(output)) return -1;
  // The tokeniser reads up to a NUL.
  std::vector<char> text(source.begin(), source.end());
  text.push_back('\0');

  // The words are gathered and written in pieces of kOutputPieceBytes.
  char (&token)[kTokenBufferSize] = work.szToken;
  std::string& words = work.output;
  words.clear();
  int count = 0;
  size_t nPos = 0;
  while (text[nPos] != '\0') {
    progress::Tick();
    const size_t before = nPos;
    const size_t length = CutToken(text.data(), nPos, token);
    if (length == 0) {
      if (nPos == before) ++nPos;  // never stand still on a byte the tokeniser cannot take
      continue;
    }
    const unsigned char first = static_cast<unsigned char>(token[0]);
    if (first < 0x80) {
      if (length >= 2 && !c_locale::IsDigit(token[0])) {
        AppendWord(words, std::string_view(token, length));
        ++count;
      }
    } else if (length == 2) {
      if (!IsStopWord(token)) {
        AppendWord(words, std::string_view(token, length));
        ++count;
      }
    } else {
      SegmentSentenceWith(*this, work, token);
      count += WriteSentenceWords(*this, work.segment, words);
    }
    if (words.size() >= kOutputPieceBytes) {
      if (!WritePiece(words, list.Stream())) return -1;
      words.clear();
    }
  }
  if (!WritePiece(words, list.Stream()) || !list.Commit()) return -1;
  return count;
}

CSegmentWorker::CSegmentWorker(const CWordSegment& data) : m_data(data) {
  m_posTagger.ReadStatisticsOf(data.m_posTagger);
  m_personTagger.ReadStatisticsOf(data.m_personRecognizer.m_span);
  m_translitTagger.ReadStatisticsOf(data.m_translitRecognizer.m_span);
  m_placeTagger.ReadStatisticsOf(data.m_placeRecognizer.m_span);
}

int CSegmentWorker::SegmentFile(const char* source, const char* output) {
  SegmentWork work{m_szToken,      m_szSentence,     m_segment,     m_posTagger,
                   m_personTagger, m_translitTagger, m_placeTagger, m_output};
  return m_data.SegmentFileWith(work, source, output);
}

int CSegmentWorker::SegmentText(std::string_view text, const char* output) {
  SegmentWork work{m_szToken,      m_szSentence,     m_segment,     m_posTagger,
                   m_personTagger, m_translitTagger, m_placeTagger, m_output};
  return m_data.SegmentTextWith(work, text, output);
}
