// The ".seg" word-count file of a raw-text document, written from the
// segmenter's word list, for one document or for many by several workers.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

#include "engine/TextClassifier.h"
#include "platform/FileLines.h"
#include "platform/FileSystem.h"
#include "platform/Gbk.h"
#include "platform/Progress.h"
#include "platform/RegularFile.h"
#include "platform/TemporaryFile.h"
#include "platform/TextFile.h"
#include "platform/Workers.h"
#include "segmentation/WordSegment.h"

namespace {

// What the bytes of a raw-text document are.
enum class SourceText {
  kText,        // text the segmenter may read
  kNone,        // a pipe or a device named like a document: no text, no words
  kUnreadable,  // it cannot be opened, or its reading fails
  kNotGbk,      // it cannot be GBK text
};

// Reads the document at the native `source` whole into `bytes` and judges them.
SourceText ReadSource(const std::string& source, std::vector<char>& bytes) {
  switch (ReadRegularFile(source.c_str(), bytes)) {
    case RegularFileOpen::kNotRegular:
      return SourceText::kNone;
    case RegularFileOpen::kUnreadable:
      return SourceText::kUnreadable;
    case RegularFileOpen::kOpened:
      break;
  }
  return gbk::CannotBeGbkText(std::string_view(bytes.data(), bytes.size())) ? SourceText::kNotGbk : SourceText::kText;
}

// Has the segmenter (the single instance, or `pWorker`) write the word list
// of the document `text` to a new temporary file of this process named
// after `wordList` (CreateTemporaryFile), so that no file of the user's, nor
// the list of another run on the same document, is ever written over or
// deleted; counts its words into `counts` and deletes the list. False when
// the list could not be written whole or read back.
bool CountDocumentWords(const std::vector<char>& text, const std::string& wordList, CSegmentWorker* pWorker,
                        std::vector<WordCount>& counts) {
  // Creating the name exclusively shows that no file has it (one a killed
  // run left, say). It is freed again at once, so that the segmenter's list,
  // put under it once written whole, replaces no file: a file renamed over
  // another waits for the disk on some file systems (ext4 writes the new
  // one out first). No one takes the name meanwhile: it holds this
  // process's id and a number the process gives once.
  std::string list;
  std::FILE* pReserved = CreateTemporaryFile(wordList, list);
  if (pReserved == nullptr) return false;
  std::fclose(pReserved);
  std::remove(list.c_str());
  const std::string_view bytes(text.data(), text.size());
  const int nWords =
      pWorker ? pWorker->SegmentText(bytes, list.c_str()) : theWordSegment.SegmentText(bytes, list.c_str());
  bool bRead = false;
  if (nWords >= 0) {
    const OwnedFile file(OpenRegularFile(list.c_str()));
    if (file) {
      std::unordered_map<std::string, size_t> index;
      CFileLines lines(file.get());
      std::string line;
      while (lines.NextLine(line))
        if (!line.empty()) CountWord(counts, index, line);
      bRead = !lines.Failed();
    }
  }
  std::remove(list.c_str());
  return bRead;
}

}  // namespace

void CountWord(std::vector<WordCount>& counts, std::unordered_map<std::string, size_t>& index,
               const std::string& word) {
  auto [it, inserted] = index.emplace(word, counts.size());
  if (inserted) {
    counts.push_back({word, 1});
  } else {
    ++counts[it->second].nCount;
  }
}

std::string SegFileName(const std::string& fileName) {
  const std::string title = fs_gbk::FileTitle(fileName);
  std::string extension = "seg";
  const size_t dot = title.size();  // the last dot, or the end of a name without one
  for (size_t i = 0; i < extension.size() && dot + 1 + i < fileName.size(); ++i) {
    const char c = fileName[dot + 1 + i];
    if (c >= 'A' && c <= 'Z') extension[i] = static_cast<char>(extension[i] - 'a' + 'A');
  }
  return title + "." + extension;
}

SegmentResult SegmentDocument(const std::string& folder, const std::string& fileName, CSegmentWorker* pWorker) {
  std::vector<char> text;
  std::vector<WordCount> counts;
  switch (ReadSource(fs_gbk::NativePath(folder + fileName), text)) {
    case SourceText::kUnreadable:
      return SegmentResult::kUnreadable;
    case SourceText::kNotGbk:
      return SegmentResult::kNotGbkText;
    case SourceText::kNone:
      break;
    case SourceText::kText:
      if (!CountDocumentWords(text, fs_gbk::NativePath(folder + fs_gbk::FileTitle(fileName) + ".cla"), pWorker, counts))
        return SegmentResult::kNotWritten;
      break;
  }

  CTextFileWriter writer;
  if (!writer.Open(folder + SegFileName(fileName))) return SegmentResult::kNotWritten;
  for (const WordCount& c : counts) writer.Printf("%s:%u\n", c.strWord.c_str(), c.nCount);
  return writer.Close() ? SegmentResult::kSegmented : SegmentResult::kNotWritten;
}

std::vector<SegmentResult> SegmentDocuments(const std::vector<DocumentPath>& documents) {
  std::vector<SegmentResult> results(documents.size(), SegmentResult::kNotWritten);
  const unsigned nWorkers = static_cast<unsigned>(std::min<size_t>(workers::Count(), documents.size()));
  if (nWorkers <= 1) {
    for (size_t i = 0; i < documents.size(); ++i) {
      progress::Tick();
      results[i] = SegmentDocument(documents[i].strFolder, documents[i].strFileName);
      if (results[i] == SegmentResult::kNotWritten) break;
    }
    return results;
  }
  std::vector<std::unique_ptr<CSegmentWorker>> segmenters;
  for (unsigned w = 0; w < nWorkers; ++w) segmenters.push_back(std::make_unique<CSegmentWorker>(theWordSegment));
  // The lowest position not written so far. Only positions above a known
  // failure are skipped, so every position below the final value was
  // segmented; the one-worker loop stops there too.
  std::atomic<size_t> nFirstFailed{documents.size()};
  workers::ForEach(documents.size(), nWorkers, [&](size_t i, unsigned w) {
    if (i > nFirstFailed.load()) return;
    results[i] = SegmentDocument(documents[i].strFolder, documents[i].strFileName, segmenters[w].get());
    if (results[i] != SegmentResult::kNotWritten) return;
    size_t nKnown = nFirstFailed.load();
    while (i < nKnown && !nFirstFailed.compare_exchange_weak(nKnown, i)) {
    }
  });
  // As one after the other: no document after the first one not written.
  if (nFirstFailed.load() < documents.size())
    std::fill(results.begin() + static_cast<std::ptrdiff_t>(nFirstFailed.load()) + 1, results.end(),
              SegmentResult::kNotWritten);
  return results;
}
