// Corpus enumeration and preprocessing: the category list, the documents to
// classify, and the ".seg" word-count file of every raw-text document.

#include <algorithm>
#include <atomic>
#include <memory>

#include "engine/TextClassifier.h"
#include "platform/FileSystem.h"
#include "platform/Progress.h"
#include "platform/StartupDir.h"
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
  if (pWorker) pWorker->SegmentFile(nativeSource.c_str(), nativeList.c_str());
  else theWordSegment.SegmentFile(nativeSource.c_str(), nativeList.c_str());

  std::vector<WordCount> counts;
  std::unordered_map<std::string, size_t> index;
  CTextFileReader reader;
  if (reader.Open(wordList)) {
    std::string line;
    while (reader.ReadLine(line))
      if (!line.empty()) CountWord(counts, index, line);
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

uint32_t CTextClassifier::ClassLoopCount() const {
  return std::min<uint32_t>(m_nClassCount, static_cast<uint32_t>(m_vecClasses.size()));
}

std::vector<std::string> CTextClassifier::ListDocuments(const std::string& folder) const {
  return fs_gbk::ListFileNames(folder + (m_nTextFormat == 0 ? "*.txt" : "*.seg"));
}

bool CTextClassifier::LoadSegmenter() const {
  if (!theWordSegment.LoadData(fs_gbk::NativePath(GetStartupDir()).c_str())) return false;
  theWordSegment.m_nAnalysisMode = 2;
  return true;
}

bool CTextClassifier::EnumerateCategories() {
  CTextFileWriter classes;
  const bool bOpened = classes.Open(m_strResultFolder + "classes.txt");
  uint32_t index = 0;
  for (const fs_gbk::FolderEntry& e : fs_gbk::ListFolder(m_strTrainingFolder + "*.*")) {
    if (!e.bFolder) continue;
    m_vecClasses.push_back({e.strName, 0});
    classes.Printf("%u %s\n", index, e.strName.c_str());
    ++index;
  }
  return classes.Close() && bOpened;
}

int CTextClassifier::PreprocessTraining() {
  m_vecClasses.clear();
  m_lstTerms.clear();
  if (!EnumerateCategories()) return 0;
  if (m_nTextFormat == 0 && !LoadSegmenter()) return 0;
  std::vector<DocumentPath> documents;
  std::vector<uint32_t> documentClass;  // the category of every listed document
  for (uint32_t i = 0; i < ClassLoopCount(); ++i) {
    const std::string folder = m_strTrainingFolder + m_vecClasses[i].strName + "/";
    for (const std::string& name : ListDocuments(folder)) {
      progress::Tick();
      ++m_vecClasses[i].nDocCount;
      if (m_nTextFormat == 0) {
        documents.push_back({folder, name});
        documentClass.push_back(i);
      }
    }
  }
  const size_t nFailed = SegmentDocuments(documents);
  theWordSegment.FreeData();
  if (nFailed == documents.size()) return 1;
  // A word file could not be written: the counts stop at that document, as
  // when the documents are segmented while they are listed.
  for (ClassInfo& c : m_vecClasses) c.nDocCount = 0;
  for (size_t j = 0; j <= nFailed; ++j) ++m_vecClasses[documentClass[j]].nDocCount;
  return 0;
}

int CTextClassifier::PreprocessOriginal() {
  m_lstScores.clear();
  m_lstResults.clear();
  if (m_nTextFormat == 0 && !LoadSegmenter()) return 0;
  std::vector<DocumentPath> documents;
  auto addDocuments = [&](const std::string& folder, int32_t trueClass) {
    for (const std::string& name : ListDocuments(folder)) {
      progress::Tick();
      m_lstResults.push_back({trueClass, -1, fs_gbk::FileTitle(name) + ".txt"});
      m_lstScores.emplace_back(m_nClassCount, 0.0);
      if (m_nTextFormat == 0) documents.push_back({folder, name});
    }
  };
  if (m_nVectorMode == 1) {
    for (uint32_t i = 0; i < ClassLoopCount(); ++i)
      addDocuments(m_strOriginalFolder + m_vecClasses[i].strName + "/", static_cast<int32_t>(i));
  } else if (m_nVectorMode == 2) {
    addDocuments(m_strOriginalFolder, -1);
  }
  // With raw text every listed document has its record at its position.
  const size_t nFailed = SegmentDocuments(documents);
  theWordSegment.FreeData();
  const bool bWritten = nFailed == documents.size();
  if (!bWritten) {
    // A word file could not be written: the records stop at that document,
    // as when the documents are segmented while they are listed.
    m_lstResults.resize(nFailed + 1);
    m_lstScores.resize(nFailed + 1);
  }
  // Documents to classify were asked for, but none of a known category was found.
  const bool bNoneFound = (m_nVectorMode == 1 || m_nVectorMode == 2) && m_lstResults.empty();
  return bWritten && !bNoneFound ? 1 : 0;
}
