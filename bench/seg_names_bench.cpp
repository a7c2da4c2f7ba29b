// The segmenter facade as the engine drives it: throughput without and with
// name recognition and tagging (analysis modes 0 and 2), and the share of
// person, transliterated and place names of a sample that come out as single
// words.
//
//   seg_names_bench DATA_PARENT TEXT_DIR SAMPLE_FILE
//
// DATA_PARENT holds the folder "data" (with the optional "nr", "ns" and "tr"
// tables); TEXT_DIR holds GBK ".txt" documents (make_seg_sample.py);
// SAMPLE_FILE holds "KIND<TAB>NAME<TAB>SENTENCE" lines (make_name_sample.py).
// Every document and sentence goes through CWordSegment::SegmentFile into a
// temporary ".cla" word list, as in preprocessing.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "segmentation/WordSegment.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  CTextFileReader reader;
  if (!reader.Open(path)) return lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  if (reader.Failed()) lines.clear();
  return lines;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  if (FILE* file = fs_gbk::OpenFile(path, "wb")) {
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
  }
}

// Segments every document of `docs` in `mode`; prints and returns the seconds.
void Throughput(CWordSegment& segmenter, int16_t mode, const std::vector<std::string>& docs, size_t bytes,
                const std::string& cla) {
  segmenter.m_nAnalysisMode = mode;
  long words = 0;
  auto start = Clock::now();
  for (const std::string& doc : docs) words += segmenter.SegmentFile(fs_gbk::NativePath(doc).c_str(), cla.c_str());
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double megabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);
  printf("mode=%d documents=%zu input_mb=%.3f words=%ld seconds=%.3f throughput_mb_per_s=%.3f\n", mode, docs.size(),
         megabytes, words, seconds, seconds > 0 ? megabytes / seconds : 0.0);
}

struct NameShare {
  int nTotal = 0, nSingle0 = 0, nSingle2 = 0;        // every name
  int nUnknown = 0, nUnknown0 = 0, nUnknown2 = 0;    // names the core dictionary lacks
};

// True when the segmentation of `sentence` in `mode` has `name` as one word.
bool ComesOutWhole(CWordSegment& segmenter, int16_t mode, const std::string& sentence, const std::string& name,
                   const std::string& doc, const std::string& cla) {
  segmenter.m_nAnalysisMode = mode;
  WriteBytes(doc, sentence);
  segmenter.SegmentFile(fs_gbk::NativePath(doc).c_str(), fs_gbk::NativePath(cla).c_str());
  for (const std::string& word : ReadLines(cla))
    if (word == name) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: seg_names_bench DATA_PARENT TEXT_DIR SAMPLE_FILE\n");
    return 2;
  }
  std::string parent = argv[1];
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  const std::string textFolder = WithSlash(argv[2]);
  auto segmenter = std::make_unique<CWordSegment>();
  auto loadStart = Clock::now();
  if (!segmenter->LoadData(fs_gbk::NativePath(parent).c_str())) {
    fprintf(stderr, "seg_names_bench: cannot load the data under %s\n", parent.c_str());
    return 1;
  }
  printf("load_seconds=%.3f recognizers=%s\n", std::chrono::duration<double>(Clock::now() - loadStart).count(),
         segmenter->m_personRecognizer.m_dict.IsReleased() ? "absent" : "present");

  const std::string scratch = "/tmp/seg_names_bench_" + std::to_string(getpid());
  const std::string doc = scratch + ".txt", cla = scratch + ".cla";
  std::vector<std::string> docs;
  size_t bytes = 0;
  for (const fs_gbk::FolderEntry& e : fs_gbk::ListFolder(textFolder + "*.txt")) {
    if (e.bFolder) continue;
    docs.push_back(textFolder + e.strName);
    if (FILE* f = fs_gbk::OpenFile(docs.back(), "rb")) {
      fseek(f, 0, SEEK_END);
      bytes += static_cast<size_t>(ftell(f));
      fclose(f);
    }
  }
  Throughput(*segmenter, 0, docs, bytes, cla);
  Throughput(*segmenter, 2, docs, bytes, cla);

  std::map<std::string, NameShare> shares;
  for (const std::string& line : ReadLines(argv[3])) {
    const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
    if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
    const std::string kind = line.substr(0, tab1), name = line.substr(tab1 + 1, tab2 - tab1 - 1);
    const std::string sentence = line.substr(tab2 + 1);
    NameShare& s = shares[kind];
    const bool bUnknown = !segmenter->m_coreDict.HasWord(name, -1);
    const bool b0 = ComesOutWhole(*segmenter, 0, sentence, name, doc, cla);
    const bool b2 = ComesOutWhole(*segmenter, 2, sentence, name, doc, cla);
    ++s.nTotal;
    s.nSingle0 += b0;
    s.nSingle2 += b2;
    if (bUnknown) {
      ++s.nUnknown;
      s.nUnknown0 += b0;
      s.nUnknown2 += b2;
    }
  }
  auto pct = [](int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; };
  for (const auto& [kind, s] : shares)
    printf("names kind=%s total=%d single_mode0=%.1f%% single_mode2=%.1f%% unknown=%d unknown_single_mode0=%.1f%% "
           "unknown_single_mode2=%.1f%%\n",
           kind.c_str(), s.nTotal, pct(s.nSingle0, s.nTotal), pct(s.nSingle2, s.nTotal), s.nUnknown,
           pct(s.nUnknown0, s.nUnknown), pct(s.nUnknown2, s.nUnknown));
  fs_gbk::RemoveFile(doc);
  fs_gbk::RemoveFile(cla);
  return 0;
}
