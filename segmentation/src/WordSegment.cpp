#include "segmentation/WordSegment.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "BinaryImage.h"
#include "platform/Progress.h"

char g_szToken[kTokenBufferSize];
CWordSegment theWordSegment;

namespace {

// Loads the ".dct" file `path` into `dict`; false when it cannot be opened or read.
bool LoadDictionary(CDictionary& dict, const std::string& path) {
  FILE* pFile = std::fopen(path.c_str(), "rb");
  return pFile != nullptr && dict.Load(pFile);
}

constexpr size_t kOutputPieceBytes = 65536;

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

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
  const std::vector<char> bytes = ReadWholeFile(pFile);
  std::fclose(pFile);
  // Words are separated by any white space, CR and LF included.
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  size_t i = 0;
  while (i < bytes.size()) {
    while (i < bytes.size() && isSpace(bytes[i])) ++i;
    const size_t start = i;
    while (i < bytes.size() && !isSpace(bytes[i])) ++i;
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

bool CWordSegment::SegmentSentence(const char* token) {
  const size_t length = strnlen(token, kMaxChineseTokenBytes);
  std::memcpy(m_szSentence, kStartMarker.data(), kStartMarker.size());
  std::memcpy(m_szSentence + kStartMarker.size(), token, length);
  std::memcpy(m_szSentence + kStartMarker.size() + length, kEndMarker.data(), kEndMarker.size());
  m_szSentence[kStartMarker.size() + length + kEndMarker.size()] = '\0';
  m_segment.SegmentFirstPass(m_szSentence, m_coreDict, m_bigramDict, m_dSmoothing);
  if (m_nAnalysisMode != 0) {
    for (int k = 0; k < m_segment.m_nListCount; ++k) {
      for (CUnknowWord* recognizer : {&m_personRecognizer, &m_translitRecognizer, &m_placeRecognizer})
        recognizer->RecognizeNames(m_segment.List(k), m_coreDict, m_segment.m_optimumNet, m_segment.m_sentenceGraph);
    }
  }
  m_segment.SegmentSecondPass(m_bigramDict, m_coreDict, m_dSmoothing);
  if (m_nAnalysisMode != 0) {
    for (int k = 0; k < m_segment.m_nListCount; ++k) m_posTagger.TagWordList(m_segment.List(k), m_coreDict, m_coreDict);
  }
  return true;
}

int CWordSegment::WriteSentenceWords(std::string& output) {
  int count = 0;
  for (int k = 0; k < m_segment.m_nListCount; ++k) {
    const SegmentedWord* list = m_segment.List(k);
    int n = 0;
    while (list[n].sWord[0] != '\0') ++n;
    for (int i = 1; i < n - 1; ++i) {
      if (IsStopWord(list[i].sWord)) continue;
      AppendWord(output, list[i].sWord);
      ++count;
    }
  }
  return count;
}

int CWordSegment::SegmentFile(const char* source, const char* output) {
  if (m_nLoadState == 0) return -1;  // nothing to segment with
  FILE* pSource = source ? std::fopen(source, "rb") : nullptr;
  if (pSource == nullptr) return -1;
  FILE* pOutput = output ? std::fopen(output, "wb") : nullptr;
  if (pOutput == nullptr) {
    std::fclose(pSource);
    return -1;
  }
  std::vector<char> text = ReadWholeFile(pSource);
  std::fclose(pSource);
  text.push_back('\0');

  // The words are gathered and written in pieces of kOutputPieceBytes.
  m_output.clear();
  int count = 0;
  size_t nPos = 0;
  while (text[nPos] != '\0') {
    progress::Tick();
    const size_t before = nPos;
    const size_t length = NextToken(text.data(), nPos);
    if (length == 0) {
      if (nPos == before) ++nPos;  // never stand still on a byte the tokeniser cannot take
      continue;
    }
    const unsigned char first = static_cast<unsigned char>(g_szToken[0]);
    if (first < 0x80) {
      if (length >= 2 && !IsAsciiDigit(g_szToken[0])) {
        AppendWord(m_output, std::string_view(g_szToken, length));
        ++count;
      }
    } else if (length == 2) {
      if (!IsStopWord(g_szToken)) {
        AppendWord(m_output, std::string_view(g_szToken, length));
        ++count;
      }
    } else {
      SegmentSentence(g_szToken);
      count += WriteSentenceWords(m_output);
    }
    if (m_output.size() >= kOutputPieceBytes) {
      std::fwrite(m_output.data(), 1, m_output.size(), pOutput);
      m_output.clear();
    }
  }
  std::fwrite(m_output.data(), 1, m_output.size(), pOutput);
  std::fclose(pOutput);
  return count;
}
