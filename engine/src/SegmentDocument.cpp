// The ".seg" word-count file of a raw-text document, written from the
// segmenter's word list, for one document or for many by several workers.

#include <algorithm>
#include <atomic>
#include <memory>

#include "engine/TextClassifier.h"
#include "platform/FileLines.h"
#include "platform/FileSystem.h"
#include "platform/Progress.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "platform/Workers.h"
#include "segmentation/WordSegment.h"

void CountWord(std::vector<WordCount>& counts, std::unordered_map<std::string, size_t>& index,
               const std::string& word) {
  auto [it, inserted] = index.emplace(word, counts.size());
  if (inserted) {
    counts.push_back({word, 1});
  } else {
    ++counts[it->second].nCount;
  }
}

namespace {

// Whether the native `path` names a regular file that reads to its end.
bool ReadsWhole(const std::string& path) {
  const OwnedFile file(OpenRegularFile(path.c_str()));
  std::vector<char> bytes;
  return file && ReadFileRest(file.get(), bytes);
}

}  // namespace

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

bool SegmentDocument(const std::string& folder, const std::string& fileName, CSegmentWorker* pWorker) {
  const std::string source = folder + fileName;
  const std::string wordList = folder + fs_gbk::FileTitle(fileName) + ".cla";
  const std::string output = folder + SegFileName(fileName);
  const std::string nativeSource = fs_gbk::NativePath(source), nativeList = fs_gbk::NativePath(wordList);
  const int nWords = pWorker ? pWorker->SegmentFile(nativeSource.c_str(), nativeList.c_str())
                             : theWordSegment.SegmentFile(nativeSource.c_str(), nativeList.c_str());

  std::vector<WordCount> counts;
  std::unordered_map<std::string, size_t> index;
  if (nWords < 0) {
    // A source that is no regular file, cannot be opened or fails to read is
    // a document whose text cannot be read: it has no words. Any other
    // failure is a word list that could not be written whole.
    if (ReadsWhole(nativeSource)) return false;
  } else {
    CTextFileReader reader;
    if (!reader.OpenRegular(wordList)) return false;
    std::string line;
    while (reader.ReadLine(line))
      if (!line.empty()) CountWord(counts, index, line);
    if (reader.Failed()) return false;
    reader.Close();
    fs_gbk::RemoveFile(wordList);
  }

  CTextFileWriter writer;
  if (!writer.Open(output)) return false;
  for (const WordCount& c : counts) writer.Printf("%s:%u\n", c.strWord.c_str(), c.nCount);
  return writer.Close();
}

size_t SegmentDocuments(const std::vector<DocumentPath>& documents) {
  const unsigned nWorkers = static_cast<unsigned>(std::min<size_t>(workers::Count(), documents.size()));
  if (nWorkers <= 1) {
    for (size_t i = 0; i < documents.size(); ++i) {
      progress::Tick();
      if (!SegmentDocument(documents[i].strFolder, documents[i].strFileName)) return i;
    }
    return documents.size();
  }
  std::vector<std::unique_ptr<CSegmentWorker>> segmenters;
  for (unsigned w = 0; w < nWorkers; ++w) segmenters.push_back(std::make_unique<CSegmentWorker>(theWordSegment));
  // The lowest position that failed so far. Only positions above a known
  // failure are skipped, so every position below the final value was
  // segmented; the one-worker loop stops there too.
  std::atomic<size_t> nFirstFailed{documents.size()};
  // Documents of one folder with the same title ("a.txt", "a.TXT") share the
  // segmenter's ".cla" word list: they go in successive rounds, never at once.
  std::unordered_map<std::string, size_t> titleUses;
  std::vector<std::vector<size_t>> rounds;
  for (size_t i = 0; i < documents.size(); ++i) {
    const size_t r = titleUses[documents[i].strFolder + fs_gbk::FileTitle(documents[i].strFileName)]++;
    if (r == rounds.size()) rounds.emplace_back();
    rounds[r].push_back(i);
  }
  for (const std::vector<size_t>& round : rounds) {
    const unsigned nRoundWorkers = static_cast<unsigned>(std::min<size_t>(nWorkers, round.size()));
    workers::ForEach(round.size(), nRoundWorkers, [&](size_t j, unsigned w) {
      const size_t i = round[j];
      if (i > nFirstFailed.load()) return;
      if (SegmentDocument(documents[i].strFolder, documents[i].strFileName, segmenters[w].get())) return;
      size_t nKnown = nFirstFailed.load();
      while (i < nKnown && !nFirstFailed.compare_exchange_weak(nKnown, i)) {
      }
    });
  }
  return nFirstFailed.load();
}
