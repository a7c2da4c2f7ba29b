// Raw-text documents as preprocessing meets them: text that cannot be GBK,
// documents that cannot be read, names holding control characters, the
// user's own files beside the documents, and two runs on one corpus at once.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "RawTextRoad.h"
#include "platform/Progress.h"
#include "segmentation/WordSegment.h"

namespace {

using namespace raw_text_road;

// What became of a document, as preprocessing counts it.
enum class Fate { kKept, kNotGbk, kUnreadable, kBadName };

// 3 KB of bytes that no one wrote as text.
std::string RandomBytes() {
  std::mt19937 random(20240613);
  std::string bytes(3072, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

// A document of the category "docs/c/", beside "good.txt", and what becomes of it.
struct Case {
  const char* what;
  std::string name;  // the document's file name (GBK)
  std::string bytes;
  Fate fate;
};

std::vector<Case> DocumentCases() {
  const std::string text = G("音乐会在上海举行，听众很多。");
  return {
      {"GBK text", "doc.txt", text, Fate::kKept},
      {"ASCII", "doc.txt", "concert hall music\r\n", Fate::kKept},
      {"GBK with a stray 0x80", "doc.txt", text + "\x80" + text, Fate::kKept},
      {"GBK with its last character cut", "doc.txt", text + text.substr(0, 1), Fate::kKept},
      {"GBK of two characters that read as two-byte UTF-8", "doc.txt", G("石头"), Fate::kKept},
      {"a NUL byte", "doc.txt", text + std::string(1, '\0') + text, Fate::kNotGbk},
      {"a UTF-8 byte-order mark", "doc.txt", "\xEF\xBB\xBF" + text, Fate::kNotGbk},
      {"UTF-8 text", "doc.txt", "音乐会在上海举行，听众很多。\n", Fate::kNotGbk},
      {"random bytes", "x.txt", RandomBytes(), Fate::kNotGbk},
      {"a name with a line end", "evil\nx.txt", text, Fate::kBadName},
      {"a name with a tab", "a\tb.txt", text, Fate::kBadName},
      {"a name with DEL", std::string("a\x7F") + "b.txt", text, Fate::kBadName},
  };
}

// The counts of `leftOut`, for comparing.
std::vector<int> Counts(const LeftOutDocuments& leftOut) {
  return {leftOut.nUnrepresentable, leftOut.nUnknownClass, leftOut.nUnreadable, leftOut.nNotGbk, leftOut.nUnlisted};
}
std::vector<int> ExpectedCounts(Fate fate) {
  return {fate == Fate::kBadName ? 1 : 0, 0, fate == Fate::kUnreadable ? 1 : 0, fate == Fate::kNotGbk ? 1 : 0, 0};
}

// The training-text settings of the raw-text corpus "docs/" of one category.
void SetTraining(CTextClassifier& engine, const CTempDir& dir) {
  engine.m_strTrainingFolder = dir.Folder() + "docs/";
  engine.m_strResultFolder = dir.Folder() + "model/";
  engine.m_nTextFormat = 0;
  engine.m_nClassCount = 1;
}

// Preprocesses "docs/" as training texts and as unlabelled documents, and
// checks what became of the document `name` beside "c/good.txt".
void ExpectFate(const CTempDir& dir, const std::string& name, Fate fate) {
  const bool bKept = fate == Fate::kKept;
  const std::string seg = "docs/c/" + SegFileName(name);
  CTextClassifier engine;
  SetTraining(engine, dir);
  engine.m_nTrainingDocs = 2;  // as the dialog counts them
  ASSERT_EQ(engine.PreprocessTraining(), 1);
  EXPECT_EQ(Counts(engine.m_leftOut), ExpectedCounts(fate));
  EXPECT_EQ(engine.m_vecClasses[0].nDocCount, bKept ? 2u : 1u);
  EXPECT_EQ(engine.m_nTrainingDocs, bKept ? 2u : 1u);
  EXPECT_EQ(dir.Exists(seg), bKept);
  engine.BuildFeatureIndex();
  engine.m_nNewDimension = 50;
  ASSERT_TRUE(engine.SelectFeatures());
  ASSERT_TRUE(engine.WriteVectorFile());
  const std::string train = dir.ReadFile("model/train.dat");
  EXPECT_EQ(std::count(train.begin(), train.end(), '\n'), bKept ? 2 : 1);

  fs::remove(dir.Folder() + seg);
  engine.m_strOriginalFolder = dir.Folder() + "docs/c/";
  engine.m_nVectorMode = 2;
  ASSERT_EQ(engine.PreprocessOriginal(), 1);
  EXPECT_EQ(Counts(engine.m_leftOut), ExpectedCounts(fate));
  EXPECT_EQ(engine.m_lstResults.size(), bKept ? 2u : 1u);
  EXPECT_EQ(dir.Exists(seg), bKept);
  ASSERT_TRUE(engine.WriteVectorFile());
  const std::string example = dir.ReadFile("model/example.dat");
  EXPECT_EQ(std::count(example.begin(), example.end(), '\n'), bKept ? 2 : 1);
}

void WriteGood(const CTempDir& dir) {
  dir.WriteFile("docs/c/good.txt", G("足球比赛在北京举行，球迷很多。"));
  dir.MakeFolder("model");
}

// A tick hook that deletes the document `g_strVanishing` at the first tick
// of a preprocessing, once the documents are listed.
std::string g_strVanishing;
void DeleteTheVanishingDocument() {
  if (!g_strVanishing.empty()) fs::remove(g_strVanishing);
  g_strVanishing.clear();
}

}  // namespace

TEST_F(RawTextRoad, DocumentsThatCannotBeGbkTextOrHaveBadNamesAreLeftOutAndCounted) {
  for (const Case& k : DocumentCases()) {
    SCOPED_TRACE(k.what);
    CTempDir dir;
    WriteGood(dir);
    dir.WriteFile("docs/c/" + gbk::ToUtf8(k.name).value(), k.bytes);
    ExpectFate(dir, k.name, k.fate);
  }
}

TEST_F(RawTextRoad, ACategoryFolderWhoseNameHoldsALineEndIsLeftOutAndCounted) {
  CTempDir dir;
  WriteGood(dir);
  dir.WriteFile("docs/evil\n1 c/x.txt", G("音乐会"));
  CTextClassifier engine;
  SetTraining(engine, dir);
  engine.m_nClassCount = 2;  // as the dialog counts them
  ASSERT_EQ(engine.PreprocessTraining(), 1);
  EXPECT_EQ(dir.ReadFile("model/classes.txt"), "0 c\r\n");
  EXPECT_EQ(engine.m_nClassCount, 1u);
  EXPECT_EQ(engine.m_leftOut.nUnrepresentable, 1);
  EXPECT_FALSE(dir.Exists("docs/evil\n1 c/x.seg"));
}

TEST_F(RawTextRoad, ADocumentThatCannotBeOpenedIsLeftOutAndCountedAsUnreadable) {
  CTempDir dir;
  WriteGood(dir);
  dir.WriteFile("docs/c/locked.txt", G("音乐会在上海举行"));
  ASSERT_EQ(::chmod((dir.Folder() + "docs/c/locked.txt").c_str(), 0), 0);
  if (::access((dir.Folder() + "docs/c/locked.txt").c_str(), R_OK) == 0)
    GTEST_SKIP() << "this user reads a file without read permission (root)";
  ExpectFate(dir, "locked.txt", Fate::kUnreadable);
}

TEST_F(RawTextRoad, ADocumentLinkedToNothingIsLeftOutAndCountedAsUnreadable) {
  // Also as root: a link whose target was moved away opens for no one.
  CTempDir dir;
  WriteGood(dir);
  fs::create_symlink(dir.Folder() + "moved.txt", dir.Folder() + "docs/c/link.txt");
  ExpectFate(dir, "link.txt", Fate::kUnreadable);
}

TEST_F(RawTextRoad, ADocumentGoneSinceItWasListedIsCountedAsUnreadable) {
  // Also as root: the document is deleted between its listing and its reading.
  for (unsigned nWorkers : {1u, 4u}) {
    SCOPED_TRACE(std::to_string(nWorkers) + " workers");
    workers::SetCount(nWorkers);
    CTempDir dir;
    WriteGood(dir);
    dir.WriteFile("docs/c/gone.txt", G("音乐会在上海举行"));
    CTextClassifier engine;
    SetTraining(engine, dir);
    g_strVanishing = dir.Folder() + "docs/c/gone.txt";
    const progress::Hook previous = progress::SetHook(DeleteTheVanishingDocument);
    const int nResult = engine.PreprocessTraining();
    progress::SetHook(previous);
    ASSERT_EQ(nResult, 1);
    EXPECT_TRUE(g_strVanishing.empty());
    EXPECT_EQ(engine.m_leftOut.nUnreadable, 1);
    EXPECT_EQ(engine.m_nTrainingDocs, 1u);
    EXPECT_EQ(dir.Names("docs/c"), (std::vector<std::string>{"good.seg", "good.txt"}));
  }
}

TEST_F(RawTextRoad, AUsersWordListBesideADocumentIsNeverTouched) {
  for (unsigned nWorkers : {1u, 4u}) {
    SCOPED_TRACE(std::to_string(nWorkers) + " workers");
    workers::SetCount(nWorkers);
    CTempDir dir;
    WriteCorpus(dir);
    const std::string mine = "my own notes\r\n";
    for (const char* part : {"train", "test"}) dir.WriteFile(std::string(part) + "/sport/s1.cla", mine);
    CTextClassifier engine;
    RunRoad(dir, engine);
    for (const char* part : {"train", "test"}) {
      EXPECT_EQ(dir.ReadFile(std::string(part) + "/sport/s1.cla"), mine) << part;
      // Nothing else is left beside the documents: no word list, no temporary file.
      for (const std::string& name : dir.Names(std::string(part) + "/sport"))
        EXPECT_TRUE(name == "s1.cla" || name.ends_with(".txt") || name.ends_with(".seg")) << name;
    }
    EXPECT_NE(dir.ReadFile("train/sport/s1.seg").find(":"), std::string::npos);
  }
}

TEST_F(RawTextRoad, TwoRunsSegmentingOneCorpusAtOnceEachGetTheirOwnWordLists) {
  // Two segmenters at once on the same documents, as two windows on one
  // corpus: each reads its own word list, never the other's, and none
  // deletes a list the other still reads. Short documents make the file
  // work most of the time either spends.
  CTempDir dir;
  const std::vector<std::string> texts = {G("足球"), G("音乐会"), G("比赛"), "concert"};
  for (size_t i = 0; i < texts.size(); ++i) dir.WriteFile("c/d" + std::to_string(i) + ".txt", texts[i]);
  ASSERT_TRUE(theWordSegment.LoadData(ZARVIC_DATA_PARENT));
  constexpr int kRounds = 300;
  std::vector<int> failures(2, 0);
  std::vector<std::thread> runs;
  for (int r = 0; r < 2; ++r)
    runs.emplace_back([&, r] {
      CSegmentWorker segmenter(theWordSegment);
      for (int round = 0; round < kRounds; ++round)
        for (size_t i = 0; i < texts.size(); ++i)
          if (SegmentDocument(dir.Folder() + "c/", "d" + std::to_string(i) + ".txt", &segmenter) !=
              SegmentResult::kSegmented)
            ++failures[r];
    });
  for (std::thread& run : runs) run.join();
  theWordSegment.FreeData();
  EXPECT_EQ(failures, (std::vector<int>{0, 0}));
  EXPECT_EQ(dir.Names("c"),
            (std::vector<std::string>{"d0.seg", "d0.txt", "d1.seg", "d1.txt", "d2.seg", "d2.txt", "d3.seg", "d3.txt"}));
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(dir.ReadFile("c/d" + std::to_string(i) + ".seg"), (i == 3 ? std::string("concert") : texts[i]) + ":1\r\n")
        << i;
}

TEST_F(RawTextRoad, RawTextDocumentsPairWithTheirRecords) {
  // The lines follow the ".txt" documents, as the result records do: a
  // stray ".seg" without its ".txt" adds no line.
  CTempDir dir;
  dir.WriteFile("docs/a.txt", G("足球"));
  dir.WriteFile("docs/b.seg", G("音乐会") + ":1\r\n");
  dir.WriteFile("docs/C.TXT", G("音乐会"));
  dir.MakeFolder("model");
  CTextClassifier engine;
  engine.m_strResultFolder = dir.Folder() + "model/";
  engine.m_nTextFormat = 0;
  engine.m_vecClasses = {{"c0", 0}};
  engine.m_nClassCount = 1;
  engine.m_mapFeatures = {{G("音乐会"), {0, 1.0}}, {G("足球"), {1, 1.0}}};
  engine.m_strOriginalFolder = dir.Folder() + "docs/";
  engine.m_nVectorMode = 2;
  ASSERT_EQ(engine.PreprocessOriginal(), 1);
  ASSERT_EQ(engine.m_lstResults.size(), 2u);
  EXPECT_EQ(engine.m_lstResults[0].strFileName, "C.txt");
  EXPECT_EQ(engine.m_lstResults[1].strFileName, "a.txt");
  ASSERT_TRUE(engine.WriteVectorFile());
  EXPECT_EQ(dir.ReadFile("model/example.dat"), "0 1:1.000000\r\n0 2:1.000000\r\n");
}
