/*
 * Runs the whole segmenter on a data folder written per test. The folder holds a core dictionary,
 * a bigram dictionary, lexical statistics and a stop-word list, plus optional person, place and
 * transliteration recognizer files. Each test loads a CWordSegment from DataFolder::Root and sets
 * the analysis mode. It then segments a GBK document with SegmentFile or SegmentText and reads
 * back the ".cla" word list, one word per CR LF line. LoadData must come before segmenting; after
 * FreeData both segmenting calls return -1. The failure cases check that an error leaves no new or
 * partial output.
 */
#include "segmentation/WordSegment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "TagTestSupport.h"
#include "platform/Progress.h"
#include "testsupport/FailingReads.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempDir.h"

namespace {

// A letter tag packs its first letter times 256 plus its second letter, so "ns" is 'n' * 256 + 's'
// and "ul" is 'u' * 256 + 'l'.
const int kR = 'r' * 256, kV = 'v' * 256, kN = 'n' * 256, kA = 'a' * 256, kQ = 'q' * 256, kU = 'u' * 256 + 'l';
const int kNs = 'n' * 256 + 's', kNr = 'n' * 256 + 'r', kM = 'm' * 256, kT = 't' * 256, kW = 'w' * 256;

// Each line is word, tag and frequency. The markers and the 未## class words carry numeric tags,
// and the other words carry letter tags.
const char* const kCore = R"(
始##始 1 50000
末##末 4 50000
未##数 2 3000
未##时 2 1000
未##串 2 500
未##人 2 2000
未##地 2 1000
他 r 5000
我 r 4000
说 v 3000
来 v 2000
去 v 1500
了 ul 4000
张 q 100
伟 a 20
明 a 80
克 v 50
林 n 60
顿 q 40
石 n 70
家 n 900
庄 n 30
开 v 500
张开 v 900
门 n 300
北京 ns 800
)";

// Each entry joins two core words with '@'. Only pairs involving the sentence start, 他, 我 and 张开
// are listed.
const char* const kBigram = R"(
始##始@他 3 2000
始##始@我 3 1000
他@说 3 1500
他@去 3 300
我@张开 3 20
张开@门 3 20
)";

// Person roles: 1 surname, 2 and 3 given characters, 4 single given
// character, 11 word before a name, 12 word after it.
const char* const kPersonRoles = "说 11 50\n来 12 50\n张 1 500\n伟 2 200\n伟 3 100\n明 2 100\n明 3 300\n";
// The place roles follow the run pattern of RunStats(11, 12): 去 comes before a run, and 石, 家 and 庄
// fill roles 1, 2 and 3.
const char* const kPlaceRoles = "去 11 100\n石 1 200\n家 2 100\n庄 3 200\n";
// Transliteration uses the same run pattern with 41 as the role before a run (RunStats(41, 42)),
// so 说 introduces 克林顿.
const char* const kTranslitRoles = "说 41 50\n克 1 300\n林 2 300\n顿 3 300\n";

// The highest transitions make the chain 11, 1, 2, 3, 12 likely, which matches 说 张 伟 明 来 under
// kPersonRoles. Symbols 100 and 101 appear only as the first and the last of a pair.
std::string PersonStats() {
  return CtxImage({0, 1, 2, 3, 4, 11, 12, 100, 101}, 100000,
                  {{0, 90000}, {1, 1000}, {2, 1000}, {3, 1000}, {4, 500}, {11, 2000}, {12, 2000}, {100, 5000}},
                  {{{100, 0}, 4000}, {{100, 11}, 500}, {{0, 0}, 50000}, {{0, 11}, 1500}, {{11, 1}, 800},
                   {{1, 2}, 700}, {{1, 4}, 200}, {{2, 3}, 900}, {{3, 12}, 600}, {{3, 0}, 300}, {{4, 12}, 100},
                   {{12, 0}, 1800}, {{0, 101}, 4000}, {{12, 101}, 100}, {{0, 1}, 100}, {{11, 0}, 1000}});
}

// The run recognizers share one statistics shape: `before` leads into roles 1, 2 and 3, and the
// run ends in 0, `after` or 101.
std::string RunStats(int before, int after) {
  return CtxImage({0, 1, 2, 3, before, after, 100, 101}, 100000,
                  {{0, 90000}, {1, 1000}, {2, 1000}, {3, 1000}, {before, 1000}, {after, 500}, {100, 5000}},
                  {{{before, 1}, 500}, {{1, 2}, 600}, {{2, 3}, 700}, {{1, 3}, 300}, {{3, 0}, 500}, {{3, after}, 100},
                   {{0, before}, 900}, {{100, 0}, 4000}, {{0, 0}, 50000}, {{0, 101}, 4000}, {{before, 0}, 300},
                   {{after, 0}, 400}, {{3, 101}, 200}});
}

// Every tag has frequency 1000 and every pair has count 10, so the context statistics favour no
// tag sequence over another.
std::string LexicalStats() {
  const std::vector<int> tags{0, 1, 4, kA, kM, kN, kNr, kNs, kQ, kR, kT, kU, kV, kW};
  std::map<int, int> freq;
  std::map<std::pair<int, int>, int> trans;
  for (int t : tags) {
    freq[t] = 1000;
    for (int u : tags) trans[{t, u}] = 10;
  }
  return CtxImage(tags, 100000, freq, trans);
}

// A data folder under a test folder: required files and, when asked, the
// recognizers' files.
struct DataFolder {
  CTempDir dir;
  // With false, the six recognizer files are left out. LoadStatesAndMalformedFiles shows that
  // loading still succeeds without them.
  explicit DataFolder(bool bRecognizers = true) {
    dir.WriteFile("data/coreDict.dct", DctImage(kCore));
    dir.WriteFile("data/BigramDict.dct", DctImage(kBigram));
    dir.WriteFile("data/lexical.ctx", LexicalStats());
    // The stop words 了, 啊 and 吗 are separated by CR LF, blanks and a tab, to exercise each
    // separator.
    dir.WriteFile("data/stopwords.txt", G("了\r\n啊 \t 吗\n"));
    if (!bRecognizers) return;
    dir.WriteFile("data/nr.dct", DctImage(kPersonRoles));
    dir.WriteFile("data/nr.ctx", PersonStats());
    dir.WriteFile("data/ns.dct", DctImage(kPlaceRoles));
    dir.WriteFile("data/ns.ctx", RunStats(11, 12));
    dir.WriteFile("data/tr.dct", DctImage(kTranslitRoles));
    dir.WriteFile("data/tr.ctx", RunStats(41, 42));
  }
  // The folder under which "data" lies, without a trailing separator.
  std::string Root() const {
    std::string root = dir.Folder();
    // Folder() ends with a separator, which is dropped here because LoadData is given the root
    // without one.
    root.pop_back();
    return root;
  }
};

// A segmenter loaded from `data` with `mode`.
std::unique_ptr<CWordSegment> Loaded(const DataFolder& data, int16_t mode) {
  auto segmenter = std::make_unique<CWordSegment>();
  // LoadData is given the folder under which "data" lies. Failure is recorded but the segmenter is
  // still returned, so the test goes on and shows the outcome.
  EXPECT_TRUE(segmenter->LoadData(data.Root().c_str()));
  segmenter->m_nAnalysisMode = mode;
  return segmenter;
}

// Segments the UTF-8 `text` as a document and returns its ".cla" lines
// joined by "/" in UTF-8 (raw bytes when `bytes` is set instead).
std::string Segmented(CWordSegment& segmenter, const DataFolder& data, const std::string& gbk, int* pCount = nullptr) {
  // Each call overwrites doc.txt and doc.cla, so the cases can share one folder.
  data.dir.WriteFile("doc.txt", gbk);
  const int count = segmenter.SegmentFile((data.dir.Folder() + "doc.txt").c_str(), (data.dir.Folder() + "doc.cla").c_str());
  if (pCount) *pCount = count;
  std::string cla = data.dir.ReadFile("doc.cla");
  std::string joined;
  size_t start = 0;
  while (start < cla.size()) {
    size_t end = cla.find("\r\n", start);
    // Every line has to end in CR LF. A missing terminator turns the result into a message that
    // fails the comparison.
    if (end == std::string::npos) return "missing CR LF: " + cla;
    joined += (joined.empty() ? "" : "/") + U(cla.substr(start, end - start));
    start = end + 2;
  }
  return joined;
}

}  // namespace

// Mode 2 joins recognized person, place and transliterated names into one word, and mode 0 leaves
// each character alone. In both modes the stop word 了 is missing from the output.
TEST(WordSegment, NamesAreRecognizedAsSingleWords) {
  DataFolder data;
  auto tagging = Loaded(data, 2);
  auto plain = Loaded(data, 0);
  struct Case {
    const char* what;
    std::string text, withNames, plain;
  } cases[] = {
      {"surname and two given characters", "他说张伟明来了", "他/说/张伟明/来", "他/说/张/伟/明/来"},
      {"place name", "他去石家庄", "他/去/石家庄", "他/去/石/家/庄"},
      {"transliterated name", "他说克林顿来了", "他/说/克林顿/来", "他/说/克/林/顿/来"},
      {"a surname without a given name stays alone", "他说张来了", "他/说/张/来", "他/说/张/来"},
      {"a surname inside a dictionary word is no name", "我张开门", "我/张开/门", "我/张开/门"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Segmented(*tagging, data, G(c.text)), c.withNames) << c.what;
    EXPECT_EQ(Segmented(*plain, data, G(c.text)), c.plain) << c.what;
  }
}

// The count is the number of words written. Pure digit runs and single letters yield no word,
// while "x86" and "ok" do.
TEST(WordSegment, TokensStopWordsAndCounts) {
  DataFolder data;
  auto segmenter = Loaded(data, 2);
  struct Case {
    const char* what;
    std::string text, words;
    int count;
  } cases[] = {
      {"empty document", "", "", 0},
      {"digits then a character", "123他", "他", 1},
      {"single letters and letters with digits", "a b.c x86 ok", "x86/ok", 2},
      {"a line break inside a run does not split it", "他\r\n说", "他/说", 2},
      {"的 and full-width symbols split runs", "他的说，来", "他/说/来", 3},
      {"a stop word is dropped, an ASCII one is not", "了 ok 吗", "ok", 1},
      {"a character then a letter", "他ab", "他/ab", 2},
  };
  for (const Case& c : cases) {
    // -2 is a value SegmentFile never returns in these cases, so a stale value would show.
    int count = -2;
    EXPECT_EQ(Segmented(*segmenter, data, G(c.text), &count), c.words) << c.what;
    EXPECT_EQ(count, c.count) << c.what;
  }
  EXPECT_TRUE(segmenter->IsStopWord(G("啊").c_str()));
  EXPECT_FALSE(segmenter->IsStopWord(G("他").c_str()));
}

// Feeds every byte value from 1 to 255, invalid pairs and a lone lead byte at the end, and asks
// only for a non-negative count. The 3000-character run of alternating 张 and 伟 is one run with no
// separator.
TEST(WordSegment, BytesOutsideGbkNeverCrash) {
  DataFolder data;
  auto segmenter = Loaded(data, 2);
  std::string hostile;
  for (int b = 1; b < 256; ++b) hostile.push_back(static_cast<char>(b));
  hostile += "\xff\xff\x80\x80\xfe" + G("他说张伟明") + "\x81\x30\x81\x30" + G("来") + "\xb0";
  int count = -2;
  Segmented(*segmenter, data, hostile, &count);
  EXPECT_GE(count, 0);
  std::string longRun;
  for (int k = 0; k < 3000; ++k) longRun += G(k % 2 ? "张" : "伟");
  Segmented(*segmenter, data, longRun, &count);
  EXPECT_GT(count, 0);
}

// `ticks` is static so that the lambda needs no capture and can be passed as a plain hook. The
// text has four clauses ended by ， or 。.
TEST(WordSegment, EverySentenceTicksTheProgressHook) {
  DataFolder data;
  auto segmenter = Loaded(data, 2);
  static int ticks = 0;
  progress::SetHook([] { ++ticks; });
  Segmented(*segmenter, data, G("他说，我来。他去，我说。"));
  // Clearing the hook keeps later tests from counting into a dead counter.
  progress::SetHook(nullptr);
  EXPECT_GE(ticks, 4);
}

TEST(WordSegment, SegmentFileFailures) {
  DataFolder data;
  auto segmenter = Loaded(data, 2);
  const std::string folder = data.dir.Folder();
  // A missing source gives -1 and creates no output file.
  EXPECT_EQ(segmenter->SegmentFile((folder + "missing.txt").c_str(), (folder + "out.cla").c_str()), -1);
  EXPECT_FALSE(data.dir.Exists("out.cla"));
  data.dir.WriteFile("doc.txt", G("他说"));
  // A destination in a folder that does not exist also gives -1.
  EXPECT_EQ(segmenter->SegmentFile((folder + "doc.txt").c_str(), (folder + "no/such/out.cla").c_str()), -1);
  // A source that is no regular file is not read: a pipe would block, a
  // device never end.
  ASSERT_EQ(::mkfifo((folder + "pipe.txt").c_str(), 0600), 0);
  // Opening /dev/zero through a symlink named like a text file would yield bytes without end, so
  // the file type is what must stop it.
  std::filesystem::create_symlink("/dev/zero", folder + "zero.txt");
  for (const char* name : {"pipe.txt", "zero.txt"})
    EXPECT_EQ(segmenter->SegmentFile((folder + name).c_str(), (folder + "out.cla").c_str()), -1) << name;
  EXPECT_FALSE(data.dir.Exists("out.cla"));
  // A list that cannot be written whole (a file-size limit, as a full disk)
  // gives -1 and leaves the old list, and no temporary file.
  std::string many;
  // 2000 words of at least "w0\r\n" make at least 8000 output bytes, which is more than the
  // 4096-byte limit.
  for (int i = 0; i < 2000; ++i) many += "w" + std::to_string(i) + " ";
  data.dir.WriteFile("many.txt", many);
  data.dir.WriteFile("out.cla", "old\r\n");
  {
    // The limit lasts until the end of this block, so the next SegmentFile call writes freely.
    CFileSizeLimit limit(4096);
    ASSERT_TRUE(limit.IsSet());
    EXPECT_EQ(segmenter->SegmentFile((folder + "many.txt").c_str(), (folder + "out.cla").c_str()), -1);
  }
  EXPECT_EQ(data.dir.ReadFile("out.cla"), "old\r\n");
  // Once the limit is gone, the same source gives all 2000 words.
  EXPECT_EQ(segmenter->SegmentFile((folder + "many.txt").c_str(), (folder + "out.cla").c_str()), 2000);
  const std::vector<std::string> names = data.dir.Names();
  // Names containing ".~" would be leftover temporary files from the failed write.
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.find(".~") != std::string::npos; }), 0);
  // Without data nothing is segmented and an existing word list stays.
  data.dir.WriteFile("old.cla", "A\r\n");
  // After FreeData, segmenting fails before the destination is touched, so old.cla keeps its
  // content.
  segmenter->FreeData();
  EXPECT_EQ(segmenter->SegmentFile((folder + "doc.txt").c_str(), (folder + "old.cla").c_str()), -1);
  EXPECT_EQ(data.dir.ReadFile("old.cla"), "A\r\n");
}

// The bytes of a document handed in give the word list that the document
// read from its file gives, by the facade and by a worker.
TEST(WordSegment, SegmentTextWritesTheListOfTheDocumentsFile) {
  // The texts cover an empty document, names, separators and stop words, stray bytes, and a NUL
  // inside the text. In every case the counts and bytes from SegmentText and from a CSegmentWorker
  // must match SegmentFile's.
  DataFolder data;
  auto segmenter = Loaded(data, 2);
  const std::string folder = data.dir.Folder();
  std::string hostile;
  for (int b = 1; b < 256; ++b) hostile.push_back(static_cast<char>(b));
  const std::string texts[] = {"", G("他说张伟明来了"), G("他的说，来 a b.c x86 ok"), hostile + G("他去石家庄"),
                               G("他说") + std::string(1, '\0') + G("来了")};
  CSegmentWorker worker(*segmenter);
  for (const std::string& text : texts) {
    data.dir.WriteFile("doc.txt", text);
    const int nFile = segmenter->SegmentFile((folder + "doc.txt").c_str(), (folder + "file.cla").c_str());
    EXPECT_EQ(segmenter->SegmentText(text, (folder + "text.cla").c_str()), nFile);
    EXPECT_EQ(worker.SegmentText(text, (folder + "worker.cla").c_str()), nFile);
    EXPECT_EQ(data.dir.ReadFile("text.cla"), data.dir.ReadFile("file.cla")) << U(text);
    EXPECT_EQ(data.dir.ReadFile("worker.cla"), data.dir.ReadFile("file.cla")) << U(text);
  }
  // An output path that cannot be created gives -1 from SegmentText as well.
  EXPECT_EQ(segmenter->SegmentText(G("他说"), (folder + "no/such/out.cla").c_str()), -1);
  segmenter->FreeData();
  EXPECT_EQ(segmenter->SegmentText(G("他说"), (folder + "unloaded.cla").c_str()), -1);
  // Unloaded, SegmentText creates no file.
  EXPECT_FALSE(data.dir.Exists("unloaded.cla"));
}

TEST(WordSegment, MissingRequiredFilesFailTheLoadAndFreeWhatWasLoaded) {
  // Each required file is removed in turn, and each removal alone fails the load.
  for (const char* name : {"coreDict.dct", "lexical.ctx", "BigramDict.dct", "stopwords.txt"}) {
    DataFolder data;
    const std::string bytes = data.dir.ReadFile(std::string("data/") + name);
    std::filesystem::remove(data.dir.Folder() + "data/" + name);
    CWordSegment segmenter;
    EXPECT_FALSE(segmenter.LoadData(data.Root().c_str())) << name;
    // A failed load leaves nothing behind: the load state, the core dictionary, the person
    // recognizer's dictionary and the tagger's statistics are all reset or released.
    EXPECT_EQ(segmenter.m_nLoadState, 0) << name;
    EXPECT_TRUE(segmenter.m_coreDict.IsReleased()) << name;
    EXPECT_TRUE(segmenter.m_personRecognizer.m_dict.IsReleased()) << name;
    EXPECT_EQ(segmenter.m_posTagger.m_contextStat.m_pRecords, nullptr) << name;
    // Restoring the file lets the same object load fully after its earlier failure.
    data.dir.WriteFile(std::string("data/") + name, bytes);  // the next call loads everything
    EXPECT_TRUE(segmenter.LoadData(data.Root().c_str())) << name;
    EXPECT_FALSE(segmenter.m_personRecognizer.m_dict.IsReleased()) << name;
  }
}

TEST(WordSegment, LoadStatesAndMalformedFiles) {
  DataFolder data(false);  // no recognizer files: they are optional
  CWordSegment segmenter;
  // A null root fails without reading.
  EXPECT_FALSE(segmenter.LoadData(nullptr));
  ASSERT_TRUE(segmenter.LoadData(data.Root().c_str()));
  EXPECT_EQ(segmenter.m_personRecognizer.m_nTag, CUnknowWord::kPersonTag);
  EXPECT_EQ(segmenter.m_placeRecognizer.m_nTag, CUnknowWord::kPlaceTag);
  segmenter.m_nAnalysisMode = 2;
  // Without the recognizer files, no names are joined even in mode 2.
  EXPECT_EQ(Segmented(segmenter, data, G("他说张伟明来了")), "他/说/张/伟/明/来");
  // Loaded already: true without reading anything.
  std::filesystem::remove(data.dir.Folder() + "data/coreDict.dct");
  // With coreDict.dct gone, success here can only come from the already-loaded state.
  EXPECT_TRUE(segmenter.LoadData(data.Root().c_str()));
  segmenter.FreeData();
  EXPECT_EQ(segmenter.m_nLoadState, 0);
  EXPECT_TRUE(segmenter.m_coreDict.IsReleased());
  EXPECT_TRUE(segmenter.m_mapStopWords.empty());
  // After FreeData the missing core dictionary is needed again, so the load fails.
  EXPECT_FALSE(segmenter.LoadData(data.Root().c_str()));

  DataFolder hostile;
  // With 14 symbols, the image needs 227 four-byte integers (908 bytes), so 200 bytes cut it
  // short.
  hostile.dir.WriteFile("data/lexical.ctx", LexicalStats().substr(0, 200));
  EXPECT_FALSE(segmenter.LoadData(hostile.Root().c_str()));
  hostile.dir.WriteFile("data/lexical.ctx", LexicalStats());
  // Two bytes are too few for a dictionary image, so the load fails on the core dictionary.
  hostile.dir.WriteFile("data/coreDict.dct", "\x01\x02");
  EXPECT_FALSE(segmenter.LoadData(hostile.Root().c_str()));
}

// A source whose read fails partway is one that cannot be read: -1 and no
// word list, never the words of its first bytes.
TEST(WordSegment, ASourceWhoseReadFailsIsOneThatCannotBeRead) {
  DataFolder data;
  auto segmenter = Loaded(data, 2);
  const std::string folder = data.dir.Folder();
  data.dir.WriteFile("doc.txt", G("他说张伟明来了"));
  {
    // The failing reads last only for this block, so the last call reads the file normally.
    const CFailingReads failing("doc.txt", 4);
    EXPECT_EQ(segmenter->SegmentFile((folder + "doc.txt").c_str(), (folder + "out.cla").c_str()), -1);
  }
  EXPECT_FALSE(data.dir.Exists("out.cla"));
  // The same source, now readable, yields words, so the earlier -1 came from the read failure.
  EXPECT_GT(segmenter->SegmentFile((folder + "doc.txt").c_str(), (folder + "out.cla").c_str()), 0);
}

// A stop-word list that opens but fails to read fails the load, as a
// missing one does. The failing file is the process's own memory from
// address 0 on (/proc/self/mem), which is never mapped: its read fails for
// real.
TEST(WordSegment, AStopWordListThatFailsToReadFailsTheLoad) {
  std::FILE* pMemory = std::fopen("/proc/self/mem", "rb");
  char byte = 0;
  // Reads /proc/self/mem at offset 0 once to learn whether such a read fails on this system. If
  // the file is absent or the read succeeds, the test is skipped.
  const bool bFails = pMemory != nullptr && std::fread(&byte, 1, 1, pMemory) == 0 && std::ferror(pMemory);
  if (pMemory) std::fclose(pMemory);
  if (!bFails) GTEST_SKIP() << "no /proc/self/mem whose read fails here";
  DataFolder data;
  std::filesystem::remove(data.dir.Folder() + "data/stopwords.txt");
  // Through the symlink, opening the stop-word list succeeds, and only the read fails.
  std::filesystem::create_symlink("/proc/self/mem", data.dir.Folder() + "data/stopwords.txt");
  CWordSegment segmenter;
  EXPECT_FALSE(segmenter.LoadData(data.Root().c_str()));
  EXPECT_EQ(segmenter.m_nLoadState, 0);
}
