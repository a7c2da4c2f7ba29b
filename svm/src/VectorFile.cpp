// Reading sparse vector files: the size scan that fixes every buffer, the
// parser of one line and the reader of a whole training file.

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "DocumentIo.h"
#include "SvmRecords.h"
#include "platform/FileLines.h"
#include "platform/FileSystem.h"
#include "platform/TextScanner.h"
#include "platform/VectorLine.h"

// The number of blanks in [p, pEnd), eight bytes at a time.
static size_t CountBlanks(const char* p, const char* pEnd) {
  // Counts blanks eight bytes at a time: XOR with the blank pattern turns each blank into a zero
  // byte, the next two lines leave a 1 in the low bit of each byte that was zero, and the multiply
  // sums those bits into the top byte. For example, "a b c d " gives 4.
  constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL, kBlanks = 0x2020202020202020ULL;
  size_t n = 0;
  // memcpy reads the eight bytes whatever their alignment. Fewer than eight bytes left drop to the
  // byte loop below.
  for (; pEnd - p >= 8; p += 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    const uint64_t x = w ^ kBlanks;                   // zero bytes where the text holds a blank
    // Adding 0x7f to the low seven bits sets bit 7 exactly when they are nonzero, and cannot carry
    // into the next byte since 0x7f + 0x7f = 0xfe. OR-ing x adds bytes whose own high bit is set.
    const uint64_t nonzero = ((x & kLow7) + kLow7) | x;  // high bit set in every nonzero byte
    const uint64_t zero = (~nonzero >> 7) & 0x0101010101010101ULL;
    n += static_cast<size_t>((zero * 0x0101010101010101ULL) >> 56);
  }
  for (; p < pEnd; ++p) n += *p == ' ';
  return n;
}

bool svm_internal::ScanFileSize(std::FILE* pFile, FileSizeFigures& figures) {
  figures = FileSizeFigures();
  size_t nChars = 0, nBlanks = 0;  // of the line read so far
  // Folds the line just ended into the maxima, clamped to INT_MAX - 16 so each figure fits an int,
  // then starts the next line's counts at zero.
  auto closeLine = [&]() {
    if (nChars > static_cast<size_t>(figures.nLongestLine))
      figures.nLongestLine = static_cast<int>(nChars < INT_MAX - 16 ? nChars : INT_MAX - 16);
    if (nBlanks > static_cast<size_t>(figures.nMostBlanks))
      figures.nMostBlanks = static_cast<int>(nBlanks < INT_MAX - 16 ? nBlanks : INT_MAX - 16);
    nChars = 0;
    nBlanks = 0;
  };
  // A line may run across the blocks the file is read in.
  const OwnedFile closer(pFile);
  CFileLines lines(pFile);
  std::string_view piece;
  // A piece can be only part of a line, so the counts add up across pieces until one ends in '\n'
  // or '\r'.
  while (lines.NextPiece(SIZE_MAX, piece)) {
    nChars += piece.size();
    nBlanks += CountBlanks(piece.data(), piece.data() + piece.size());
    if (piece.back() == '\n' || piece.back() == '\r') {
      if (figures.nLineCount < INT_MAX - 16) ++figures.nLineCount;
      closeLine();
    }
  }
  // A last line with no line end still counts toward the longest line and the most blanks, but not
  // toward nLineCount.
  if (nChars > 0) closeLine();
  return !lines.Failed();
}

int svm_internal::ParseDocument(char* line, FeatureWeight* pBuffer, int nBufferSize, int& nLabel, int& nEntries) {
  // Everything from '#' on is a comment and is cut off before parsing.
  if (char* hash = std::strchr(line, '#')) *hash = '\0';
  const char* end = nullptr;
  const long nRead = ReadLong(line, line + std::strlen(line), &end);
  // A line that does not start with a number is rejected, and the caller skips it.
  if (end == line) return 0;
  nLabel = nRead > INT_MAX ? INT_MAX : (nRead < INT_MIN ? INT_MIN : static_cast<int>(nRead));
  // Pairs are read from after the label. A negative count rejects the whole line.
  const int nPairs = vector_line::ReadStrictPairs(vector_line::SkipFirstToken(line), pBuffer, nBufferSize, true);
  if (nPairs < 0) return 0;
  // One more than the pairs, so FillDocument also copies the entry that ends the array. For
  // example, "1 3:0.5 7:1" gives 2 pairs and nEntries 3.
  nEntries = nPairs + 1;
  return 1;
}

void svm_internal::FillDocument(SvmDoc& doc, const FeatureWeight* pEntries, int nEntries, int nDocNum) {
  doc.pFeatures = std::make_unique<FeatureWeight[]>(static_cast<size_t>(nEntries));
  std::memcpy(doc.pFeatures.get(), pEntries, sizeof(FeatureWeight) * static_cast<size_t>(nEntries));
  doc.nFeatures = nEntries - 1;
  doc.nDocNum = nDocNum;
  // Stores <doc, doc> once, so that later kernel work can reuse it.
  doc.dSquaredLength = SparseDot(doc, doc);
}

// For category k, 0 stays 0 (unlabelled), k becomes +1 and any other label -1. With k = 2: 2 → 1,
// 3 → -1, 0 → 0.
int svm_internal::CategoryLabel(int nFileLabel, int k) { return nFileLabel == 0 ? 0 : (nFileLabel == k ? 1 : -1); }

int svm_internal::ReadDocuments(const std::string& path, std::unique_ptr<SvmDoc[]>& docs, int* pLabels,
                                int nCapacity, int nFeatureBuffer, int nLineBuffer, int k, int& nDocs,
                                int& nMaxFeature) {
  const int nResult = ReadLabelledDocuments(path, docs, pLabels, nCapacity, nFeatureBuffer, nLineBuffer, nDocs,
                                            nMaxFeature);
  for (int i = 0; i < nDocs; ++i) pLabels[i] = CategoryLabel(pLabels[i], k);
  return nResult;
}

int svm_internal::ReadLabelledDocuments(const std::string& path, std::unique_ptr<SvmDoc[]>& docs, int* pLabels,
                                        int nCapacity, int nFeatureBuffer, int nLineBuffer, int& nDocs,
                                        int& nMaxFeature) {
  nDocs = 0;
  nMaxFeature = 0;
  std::unique_ptr<char[]> line(new char[static_cast<size_t>(nLineBuffer)]);
  std::unique_ptr<FeatureWeight[]> buffer(new FeatureWeight[static_cast<size_t>(nFeatureBuffer) + 10]);
  std::FILE* pFile = fs_gbk::OpenRegular(path);
  if (!pFile) return -1;
  const OwnedFile closer(pFile);
  CFileLines lines(pFile);
  // Stops at nCapacity documents; any lines after that are never read.
  while (nDocs < nCapacity && lines.Next(line.get(), nLineBuffer)) {
    if (line[0] == '#') continue;
    int nLabel = 0, nEntries = 0;
    // Rejected lines are not counted, so nDocNum is the position among the accepted documents.
    if (!ParseDocument(line.get(), buffer.get(), nFeatureBuffer, nLabel, nEntries)) continue;
    pLabels[nDocs] = nLabel;
    // Takes the last pair's feature as the document's largest, so this depends on the pairs being
    // in rising order.
    if (nEntries > 1 && buffer[nEntries - 2].nFeature > nMaxFeature) nMaxFeature = buffer[nEntries - 2].nFeature;
    FillDocument(docs[nDocs], buffer.get(), nEntries, nDocs);
    ++nDocs;
  }
  // On a read failure the documents read so far stay in docs, and nDocs counts them.
  return lines.Failed() ? -1 : 0;
}
