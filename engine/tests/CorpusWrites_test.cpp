// The writes of raw-text preprocessing made to fail for real: a file-size
// limit (as a full disk), a full file system, a folder that cannot be
// written. Each fails its step, frees the segmenter's data and leaves no
// partial file under a real name, nor a temporary one; pipes and devices
// named like its files neither block it nor are written through.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <memory>

#include "RawTextRoad.h"
#include "segmentation/WordSegment.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/SmallTmpfs.h"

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

}  // namespace

TEST_F(RawTextRoad, AWordListOrWordFileThatCannotBeWrittenFailsTheStepAndLeavesNoPartialFile) {
  workers::SetCount(1);
  struct Case {
    const char* what;
    // Sets the failure up in the folder of the corpus; false: cannot here.
    std::function<bool(const CTempDir&, std::unique_ptr<CFileSizeLimit>&, std::unique_ptr<CSmallTmpfs>&)> arrange;
  };
  const Case cases[] = {
      {"the word list is cut short by a file-size limit",
       [](const CTempDir&, auto& limit, auto&) {
         limit = std::make_unique<CFileSizeLimit>(WordListBytes() / 2);
         return limit->IsSet();
       }},
      {"the word file is cut short by a file-size limit",
       [](const CTempDir&, auto& limit, auto&) {
         limit = std::make_unique<CFileSizeLimit>(WordListBytes() + kWords);
         return limit->IsSet();
       }},
      {"the file system is full",
       [](const CTempDir& dir, auto&, auto& tmpfs) {
         // Room for the documents, not for the list of the big one.
         const std::string text = dir.ReadFile("corpus/c/big.txt");
         tmpfs = CSmallTmpfs::Mount(dir.Folder() + "corpus/c", 24 << 10);
         if (!tmpfs) return false;
         dir.WriteFile("corpus/c/big.txt", text);
         dir.WriteFile("corpus/c/big.seg", "old:1\r\n");
         return true;
       }},
      {"the document's folder cannot be written",
       [](const CTempDir& dir, auto&, auto& tmpfs) {
         if (::geteuid() != 0) return ::chmod((dir.Folder() + "corpus/c").c_str(), 0555) == 0;
         const std::string text = dir.ReadFile("corpus/c/big.txt");
         tmpfs = CSmallTmpfs::Mount(dir.Folder() + "corpus/c", 1 << 20);
         if (!tmpfs) return false;
         dir.WriteFile("corpus/c/big.txt", text);
         dir.WriteFile("corpus/c/big.seg", "old:1\r\n");
         return tmpfs->MakeReadOnly();
       }},
  };
  for (const Case& c : cases) {
    for (bool bTraining : {true, false}) {
      CTempDir dir;
      dir.WriteFile("corpus/b/small.txt", G("音乐会在上海举行"));
      dir.WriteFile("corpus/c/big.txt", DistinctWords(kWords));
      dir.WriteFile("corpus/c/big.seg", "old:1\r\n");  // from an earlier run
      dir.MakeFolder("model");
      std::unique_ptr<CFileSizeLimit> limit;
      std::unique_ptr<CSmallTmpfs> tmpfs;
      if (!c.arrange(dir, limit, tmpfs)) {
        std::cout << "skipped here: " << c.what << "\n";
        break;
      }
      const int nResult = RunStep(dir, bTraining);
      limit.reset();
      EXPECT_EQ(nResult, 0) << c.what << (bTraining ? ", training" : ", texts to classify");
      EXPECT_EQ(theWordSegment.m_nLoadState, 0) << c.what;
      // The old word file stays whole; no word list, no temporary file.
      EXPECT_EQ(dir.Names("corpus/c"), (std::vector<std::string>{"big.seg", "big.txt"})) << c.what;
      EXPECT_EQ(dir.ReadFile("corpus/c/big.seg"), "old:1\r\n") << c.what;
      ::chmod((dir.Folder() + "corpus/c").c_str(), 0755);
    }
  }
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
  // The word list and the word file of real documents: a pipe, a device.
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
  EXPECT_EQ(dir.Names("train/c"), (std::vector<std::string>{"a.seg", "a.txt", "b.seg", "b.txt", "p.seg", "p.txt",
                                                            "z.seg", "z.txt"}));
}
