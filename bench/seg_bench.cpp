// Segments every GBK ".txt" document of a folder with the bigram segmenter
// and writes one word-per-line file per document (every word of every tied
// best segmentation, stop words kept), then prints the throughput and the
// peak memory.
//
//   seg_bench DATA_PARENT TEXT_DIR OUT_DIR [--facade 0|2]
//
// DATA_PARENT holds the folder "data" with "coreDict.dct" and
// "BigramDict.dct". ASCII tokens are written when they are at least two
// bytes long and do not begin with a digit, as the segmenter's facade does.
//
// With --facade MODE the documents go through CWordSegment::SegmentFile as
// preprocessing drives it: LoadData of the whole data folder, the analysis
// mode, one ".cla" word list per document (stop words dropped) into OUT_DIR,
// FreeData; the time counts the loading and the freeing.

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "segmentation/Dictionary.h"
#include "segmentation/Segment.h"
#include "segmentation/TextTokenizer.h"
#include "segmentation/WordSegment.h"

#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kSmoothing = 0.1;

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool LoadDictionary(CDictionary& dict, const std::string& path) {
  if (!dict.Load(fs_gbk::OpenFile(path, "rb"))) {
    fprintf(stderr, "seg_bench: cannot load %s\n", path.c_str());
    return false;
  }
  return true;
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  FILE* file = fs_gbk::OpenFile(path, "rb");
  if (file == nullptr) return bytes;
  char chunk[65536];
  size_t got = 0;
  while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  fclose(file);
  return bytes;
}

// Segments the whole text and appends every word to `out`; returns the count.
size_t SegmentText(const std::string& text, CSegment& segment, const CDictionary& core, const CDictionary& bigram,
                   std::vector<std::string>& out) {
  char token[kTokenBufferSize];
  size_t pos = 0;
  size_t before = out.size();
  std::string sentence;
  while (text.c_str()[pos] != '\0') {
    size_t length = CutToken(text.c_str(), pos, token);
    if (length == 0) continue;
    unsigned char first = static_cast<unsigned char>(token[0]);
    if (first < 0x80) {
      if (length >= 2 && !(first >= '0' && first <= '9')) out.emplace_back(token, length);
      continue;
    }
    if (length == 2) {
      out.emplace_back(token, length);
      continue;
    }
    sentence.assign(kStartMarker).append(token, length).append(kEndMarker);
    segment.SegmentFirstPass(sentence, core, bigram, kSmoothing);
    segment.SegmentSecondPass(bigram, core, kSmoothing);
    for (int k = 0; k < segment.m_nListCount; ++k) {
      const SegmentedWord* list = segment.List(k);
      int n = 0;
      while (list[n].sWord[0] != '\0') ++n;
      for (int i = 1; i + 1 < n; ++i) out.emplace_back(list[i].sWord);
    }
  }
  return out.size() - before;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double CpuSeconds(std::clock_t start) { return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC; }

// The ".txt" documents of `textFolder`, in listing order.
std::vector<std::string> ListDocuments(const std::string& textFolder) {
  std::vector<std::string> names;
  for (const fs_gbk::FolderEntry& entry : fs_gbk::ListFolder(textFolder + "*.txt"))
    if (!entry.bFolder) names.push_back(entry.strName);
  return names;
}

size_t FileSize(const std::string& path) {
  FILE* file = fs_gbk::OpenFile(path, "rb");
  if (file == nullptr) return 0;
  fseek(file, 0, SEEK_END);
  const long size = ftell(file);
  fclose(file);
  return size > 0 ? static_cast<size_t>(size) : 0;
}

void PrintMeasures(size_t documents, size_t inputBytes, size_t words, double loadSeconds, double seconds,
                   double cpuSeconds) {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  double megabytes = static_cast<double>(inputBytes) / (1024.0 * 1024.0);
  printf("documents=%zu input_mb=%.3f words=%zu\n", documents, megabytes, words);
  printf("load_seconds=%.3f segment_seconds=%.3f segment_cpu_seconds=%.3f\n", loadSeconds, seconds, cpuSeconds);
  // Per second of processor time too: on a busy machine the wall clock
  // counts the time other programs had the core.
  printf("throughput_mb_per_s=%.3f cpu_throughput_mb_per_s=%.3f\n", seconds > 0 ? megabytes / seconds : 0.0,
         cpuSeconds > 0 ? megabytes / cpuSeconds : 0.0);
  printf("peak_memory_mb=%.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

// The bigram segmenter alone over every document; the time leaves out the
// loading of the two dictionaries and the writing of the word files.
int RunSegmenter(const std::string& dataFolder, const std::string& textFolder, const std::string& outFolder) {
  auto loadStart = Clock::now();
  auto core = std::make_unique<CDictionary>();
  auto bigram = std::make_unique<CDictionary>();
  if (!LoadDictionary(*core, dataFolder + "coreDict.dct") || !LoadDictionary(*bigram, dataFolder + "BigramDict.dct"))
    return 1;
  double loadSeconds = Seconds(loadStart);

  auto segment = std::make_unique<CSegment>();
  size_t documents = 0, inputBytes = 0, words = 0;
  double segmentSeconds = 0, segmentCpuSeconds = 0;
  std::vector<std::string> out;
  for (const std::string& name : ListDocuments(textFolder)) {
    std::string text = ReadFile(textFolder + name);
    out.clear();
    auto start = Clock::now();
    std::clock_t cpuStart = std::clock();
    words += SegmentText(text, *segment, *core, *bigram, out);
    segmentCpuSeconds += CpuSeconds(cpuStart);
    segmentSeconds += Seconds(start);
    inputBytes += text.size();
    ++documents;
    CTextFileWriter writer;
    if (!writer.Open(outFolder + name)) {
      fprintf(stderr, "seg_bench: cannot create %s%s\n", outFolder.c_str(), name.c_str());
      return 1;
    }
    for (const std::string& word : out) {
      writer.Write(word);
      writer.Write("\n");
    }
    writer.Close();
  }
  PrintMeasures(documents, inputBytes, words, loadSeconds, segmentSeconds, segmentCpuSeconds);
  return 0;
}

// One preprocessing run of the facade: LoadData, the analysis mode, one
// SegmentFile per document into OUT_DIR/<title>.cla, FreeData, all timed.
int RunFacade(const std::string& dataParent, const std::string& textFolder, const std::string& outFolder,
              int16_t mode) {
  const std::vector<std::string> names = ListDocuments(textFolder);
  size_t inputBytes = 0;
  for (const std::string& name : names) inputBytes += FileSize(textFolder + name);

  auto start = Clock::now();
  std::clock_t cpuStart = std::clock();
  if (!theWordSegment.LoadData(fs_gbk::NativePath(dataParent).c_str())) {
    fprintf(stderr, "seg_bench: cannot load the data under %s\n", dataParent.c_str());
    return 1;
  }
  double loadSeconds = Seconds(start);
  theWordSegment.m_nAnalysisMode = mode;
  size_t words = 0;
  for (const std::string& name : names) {
    const std::string cla = outFolder + fs_gbk::FileTitle(name) + ".cla";
    const int count = theWordSegment.SegmentFile(fs_gbk::NativePath(textFolder + name).c_str(),
                                                 fs_gbk::NativePath(cla).c_str());
    if (count < 0) {
      fprintf(stderr, "seg_bench: cannot segment %s%s into %s\n", textFolder.c_str(), name.c_str(), cla.c_str());
      return 1;
    }
    words += static_cast<size_t>(count);
  }
  theWordSegment.FreeData();
  PrintMeasures(names.size(), inputBytes, words, loadSeconds, Seconds(start), CpuSeconds(cpuStart));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool facade = argc == 6 && std::string(argv[4]) == "--facade";
  const std::string mode = facade ? argv[5] : "";
  if ((argc != 4 && !facade) || (facade && mode != "0" && mode != "2")) {
    fprintf(stderr, "usage: seg_bench DATA_PARENT TEXT_DIR OUT_DIR [--facade 0|2]\n");
    return 2;
  }
  std::string parent = argv[1];
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  std::string textFolder = WithSlash(argv[2]);
  std::string outFolder = WithSlash(argv[3]);
  if (facade) return RunFacade(parent, textFolder, outFolder, static_cast<int16_t>(mode == "2" ? 2 : 0));
  return RunSegmenter(WithSlash(parent) + "data/", textFolder, outFolder);
}
