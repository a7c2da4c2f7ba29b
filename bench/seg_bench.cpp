// Segments every GBK ".txt" document of a folder with the bigram segmenter
// and writes one word-per-line file per document (every word of every tied
// best segmentation, stop words kept), then prints the throughput and the
// peak memory.
//
//   seg_bench DATA_PARENT TEXT_DIR OUT_DIR
//
// DATA_PARENT holds the folder "data" with "coreDict.dct" and
// "BigramDict.dct". ASCII tokens are written when they are at least two
// bytes long and do not begin with a digit, as the segmenter's facade does.

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "segmentation/Dictionary.h"
#include "segmentation/Segment.h"
#include "segmentation/TextTokenizer.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: seg_bench DATA_PARENT TEXT_DIR OUT_DIR\n");
    return 2;
  }
  std::string dataFolder = WithSlash(argv[1]) + "data/";
  std::string textFolder = WithSlash(argv[2]);
  std::string outFolder = WithSlash(argv[3]);

  using Clock = std::chrono::steady_clock;
  auto loadStart = Clock::now();
  auto core = std::make_unique<CDictionary>();
  auto bigram = std::make_unique<CDictionary>();
  if (!LoadDictionary(*core, dataFolder + "coreDict.dct") || !LoadDictionary(*bigram, dataFolder + "BigramDict.dct"))
    return 1;
  double loadSeconds = std::chrono::duration<double>(Clock::now() - loadStart).count();

  auto segment = std::make_unique<CSegment>();
  size_t documents = 0, inputBytes = 0, words = 0;
  double segmentSeconds = 0, segmentCpuSeconds = 0;
  std::vector<std::string> out;
  for (const fs_gbk::FolderEntry& entry : fs_gbk::ListFolder(textFolder + "*.txt")) {
    if (entry.bFolder) continue;
    std::string text = ReadFile(textFolder + entry.strName);
    out.clear();
    auto start = Clock::now();
    std::clock_t cpuStart = std::clock();
    words += SegmentText(text, *segment, *core, *bigram, out);
    segmentCpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    segmentSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    inputBytes += text.size();
    ++documents;
    CTextFileWriter writer;
    if (!writer.Open(outFolder + entry.strName)) {
      fprintf(stderr, "seg_bench: cannot create %s%s\n", outFolder.c_str(), entry.strName.c_str());
      return 1;
    }
    for (const std::string& word : out) {
      writer.Write(word);
      writer.Write("\n");
    }
    writer.Close();
  }

  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  double megabytes = static_cast<double>(inputBytes) / (1024.0 * 1024.0);
  printf("documents=%zu input_mb=%.3f words=%zu\n", documents, megabytes, words);
  printf("load_seconds=%.3f segment_seconds=%.3f segment_cpu_seconds=%.3f\n", loadSeconds, segmentSeconds,
         segmentCpuSeconds);
  // Per second of processor time too: on a busy machine the wall clock
  // counts the time other programs had the core.
  printf("throughput_mb_per_s=%.3f cpu_throughput_mb_per_s=%.3f\n",
         segmentSeconds > 0 ? megabytes / segmentSeconds : 0.0,
         segmentCpuSeconds > 0 ? megabytes / segmentCpuSeconds : 0.0);
  printf("peak_memory_mb=%.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
