// The writes of raw-text preprocessing made to fail for real: a file-size
// limit (as a full disk), a full file system, a folder that cannot be
// written. Each fails its step, frees the segmenter's data and leaves no
// partial file under a real name, nor a temporary one; pipes and devices
// named like its files neither block it nor are written through.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "RawTextRoad.h"
#include "segmentation/WordSegment.h"
#include "testsupport/WriteFailure.h"

namespace {

using namespace raw_text_road;

// A document of `nWords` distinct ASCII words: its word list holds each once
// ("wN" and CR LF), its ".seg" file each with ":1", so the ".seg" is the
// larger by two bytes a word.
std::string DistinctWords(int nWords) {
  std::string text;
  for (int i = 0; i < nWords; ++i) text += "w" + std::to_string(i) + " ";
  return text;
}
constexpr int kWords = 3000;
// The bytes of the word list of DistinctWords(kWords).
size_t WordListBytes() {
  size_t n = 0;
  for (int i = 0; i < kWords; ++i) n += 1 + std::to_string(i).size() + 2;
  return n;
}

// The training step or the classification step over "corpus/", whose
// category "c" holds the document "big.txt" beside the other one.
int RunStep(const CTempDir& dir, bool bTraining) {
  CTextClassifier engine;
  engine.m_strTrainingFolder = engine.m_strOriginalFolder = dir.Folder() + "corpus/";
  engine.m_strResultFolder = dir.Folder() + "model/";
  engine.m_nTextFormat = 0;
  engine.m_nClassCount = 2;
  if (!bTraining) {
    engine.m_vecClasses = {{"b", 0}, {"c", 0}};
    engine.m_nVectorMode = 1;
  }
  return bTraining ? engine.PreprocessTraining() : engine.PreprocessOriginal();
}

// Both steps over a corpus whose category "c" is made to fail by `mode`
// (a size limit of `nLimit` bytes a file); each fails, frees the
// segmenter's data, keeps the old word file whole and leaves neither a word
// list nor a temporary file.
void ExpectBothStepsFail(WriteFailure mode, rlim_t nLimit) {
  workers::SetCount(1);
  for (bool bTraining : {true, false}) {
    SCOPED_TRACE(bTraining ? "training" : "texts to classify");
    CTempDir dir;
    dir.MakeFolder("corpus/c");
    CFailingFolder failing(mode, dir.Folder() + "corpus/c");
    dir.WriteFile("corpus/b/small.txt", G("音乐会在上海举行"));
    dir.WriteFile("corpus/c/big.txt", DistinctWords(kWords));
    dir.WriteFile("corpus/c/big.seg", "old:1\r\n");  // from an earlier run
    dir.MakeFolder("model");
    if (!failing.Fail(nLimit)) GTEST_SKIP() << failing.Why();
    const int nResult = RunStep(dir, bTraining);
    failing.Restore();
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(theWordSegment.m_nLoadState, 0);
    EXPECT_EQ(dir.Names("corpus/c"), (std::vector<std::string>{"big.seg", "big.txt"}));
    EXPECT_EQ(dir.ReadFile("corpus/c/big.seg"), "old:1\r\n");
  }
}

class CorpusWriteFailure : public RawTextRoad, public ::testing::WithParamInterface<WriteFailure> {};

}  // namespace

// The word list cut short (by a size limit of half its bytes), or no room
// for it, or no right to create it.
TEST_P(CorpusWriteFailure, AWordListThatCannotBeWrittenFailsTheStepAndLeavesNoPartialFile) {
  ExpectBothStepsFail(GetParam(), WordListBytes() / 2);
}

INSTANTIATE_TEST_SUITE_P(WriteFailure, CorpusWriteFailure, ::testing::ValuesIn(kWriteFailures), WriteFailureName);

// The word list written whole and the word file, larger, cut short.
TEST_F(RawTextRoad, AWordFileCutShortByASizeLimitFailsTheStepAndLeavesNoPartialFile) {
  ExpectBothStepsFail(WriteFailure::kSizeLimit, WordListBytes() + kWords);
}

TEST_F(RawTextRoad, PipesAndDevicesNamedLikeItsFilesNeitherBlockPreprocessingNorAreWrittenThrough) {
  CTempDir dir;
  dir.WriteFile("train/c/a.txt", G("音乐会在上海举行"));
  dir.WriteFile("train/c/b.txt", G("足球比赛在北京举行"));
  dir.MakeFolder("model");
  const std::string folder = dir.Folder() + "train/c/";
  // Documents: a pipe, and a link to a device that never ends.
  ASSERT_EQ(::mkfifo((folder + "p.txt").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder + "z.txt");
  // A pipe under the name of a word list, and the word files of real
  // documents: a pipe, a device.
  ASSERT_EQ(::mkfifo((folder + "a.cla").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((folder + "a.seg").c_str(), 0600), 0);
  fs::create_symlink("/dev/full", folder + "b.seg");
  CTextClassifier engine;
  engine.m_strTrainingFolder = dir.Folder() + "train/";
  engine.m_strResultFolder = dir.Folder() + "model/";
  engine.m_nTextFormat = 0;
  engine.m_nClassCount = 1;
  ASSERT_EQ(engine.PreprocessTraining(), 1);
  // The pipe and the device count as documents that cannot be read.
  EXPECT_EQ(engine.m_vecClasses[0].nDocCount, 4u);
  EXPECT_EQ(dir.ReadFile("train/c/p.seg"), "");
  EXPECT_EQ(dir.ReadFile("train/c/z.seg"), "");
  // The word files of the others are new regular files in place of the
  // pipe and the link.
  for (const char* name : {"a.seg", "b.seg"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder + name))) << name;
    EXPECT_NE(dir.ReadFile(std::string("train/c/") + name).find(":1\r\n"), std::string::npos) << name;
  }
  // The word lists have names of their own: the pipe "a.cla" stays.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder + "a.cla")));
  EXPECT_EQ(dir.Names("train/c"), (std::vector<std::string>{"a.cla", "a.seg", "a.txt", "b.seg", "b.txt", "p.seg",
                                                            "p.txt", "z.seg", "z.txt"}));
}
