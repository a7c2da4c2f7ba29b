// Preprocessing of a raw-text corpus with the segmenter's real data folder,
// the one this build made (skipped when the build has none).

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/TextClassifier.h"
#include "platform/Gbk.h"
#include "platform/StartupDir.h"
#include "segmentation/WordSegment.h"
#include "testsupport/TempDir.h"

namespace {

std::string G(const std::string& utf8) { return gbk::FromUtf8(utf8).value(); }

// The ".seg" lines of a document as "word:count" joined by blanks, in UTF-8.
std::string SegLines(const CTempDir& dir, const std::string& relative) {
  std::string bytes = dir.ReadFile(relative), out;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) return "missing CR LF";
    out += (out.empty() ? "" : " ") + gbk::ToUtf8(bytes.substr(start, end - start)).value_or("?");
    start = end + 2;
  }
  return out;
}

class RawTextCorpus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::string(ZARVIC_DATA_PARENT) + "/data/coreDict.dct"))
      GTEST_SKIP() << "no data folder in " << ZARVIC_DATA_PARENT;
    m_previousStartup = GetStartupDir();
    SetStartupDir(ZARVIC_DATA_PARENT);
    dir.WriteFile("train/sport/a.txt", G("中国队在比赛中获得了冠军。\r\n运动员说：这次比赛很难。"));
    dir.WriteFile("train/sport/empty.txt", "");
    dir.WriteFile("train/sport/names.txt", G("孙晓燕和周建国结婚了"));
    dir.WriteFile("train/music/b.txt", G("音乐会在北京举行") + "\xff\xfe\x80\x81\x30 abc 123 \x01" + G("听众"));
    dir.MakeFolder("model");
  }
  void TearDown() override {
    if (!IsSkipped()) SetStartupDir(m_previousStartup);
  }
  // The training-text settings of the raw-text corpus "train/" with its two categories.
  void SetTraining(CTextClassifier& engine) const {
    engine.m_strTrainingFolder = dir.Folder() + "train/";
    engine.m_strResultFolder = dir.Folder() + "model/";
    engine.m_nTextFormat = 0;
    engine.m_nClassCount = 2;
  }

  CTempDir dir;
  std::string m_previousStartup;
};

}  // namespace

TEST_F(RawTextCorpus, EveryDocumentGetsItsSegFileBesideIt) {
  CTextClassifier engine;
  SetTraining(engine);
  ASSERT_EQ(engine.PreprocessTraining(), 1);
  EXPECT_EQ(engine.m_vecClasses[0].nDocCount, 1u);  // music
  EXPECT_EQ(engine.m_vecClasses[1].nDocCount, 3u);  // sport
  for (const char* doc : {"train/sport/a", "train/sport/empty", "train/sport/names", "train/music/b"}) {
    EXPECT_TRUE(dir.Exists(std::string(doc) + ".seg")) << doc;
    EXPECT_FALSE(dir.Exists(std::string(doc) + ".cla")) << doc;
  }
  EXPECT_EQ(dir.ReadFile("train/sport/empty.seg"), "");
  const std::string sport = SegLines(dir, "train/sport/a.seg");
  EXPECT_NE(sport.find("比赛:2"), std::string::npos) << sport;
  EXPECT_NE(sport.find("冠军:1"), std::string::npos) << sport;
  // Person names the dictionary lacks come out whole (recognition is on in preprocessing).
  const std::string names = SegLines(dir, "train/sport/names.seg");
  EXPECT_NE(names.find("孙晓燕:1"), std::string::npos) << names;
  EXPECT_NE(names.find("周建国:1"), std::string::npos) << names;
  const std::string music = SegLines(dir, "train/music/b.seg");
  EXPECT_NE(music.find("北京:1"), std::string::npos) << music;
  EXPECT_NE(music.find("abc:1"), std::string::npos) << music;
  EXPECT_EQ(music.find("123"), std::string::npos) << music;

  // Preprocessing the same documents as documents to classify reloads the data.
  engine.m_strOriginalFolder = dir.Folder() + "train/sport/";
  engine.m_nVectorMode = 2;
  ASSERT_EQ(engine.PreprocessOriginal(), 1);
  EXPECT_EQ(engine.m_lstResults.size(), 3u);
  EXPECT_EQ(SegLines(dir, "train/sport/a.seg"), sport);
}

TEST_F(RawTextCorpus, DocumentsWhoseNamesDifferInCaseKeepTheirOwnWordFiles) {
  dir.WriteFile("train/music/c.txt", G("音乐会"));
  dir.WriteFile("train/music/c.TXT", G("冠军"));
  CTextClassifier engine;
  SetTraining(engine);
  ASSERT_EQ(engine.PreprocessTraining(), 1);
  EXPECT_EQ(engine.m_vecClasses[0].nDocCount, 3u);
  EXPECT_EQ(SegLines(dir, "train/music/c.seg"), "音乐会:1");
  EXPECT_EQ(SegLines(dir, "train/music/c.SEG"), "冠军:1");
  engine.BuildFeatureIndex();
  uint32_t nDocFreq = 0;
  for (const TermEntry& t : engine.m_lstTerms)
    if (t.strTerm == G("冠军")) nDocFreq = t.nDocFreq;
  EXPECT_EQ(nDocFreq, 2u);  // a.txt and c.TXT

  // A word file that cannot be written fails the run, which frees the data.
  std::filesystem::remove(dir.Folder() + "train/sport/names.seg");
  dir.MakeFolder("train/sport/names.seg");
  EXPECT_EQ(engine.PreprocessTraining(), 0);
  EXPECT_EQ(theWordSegment.m_nLoadState, 0);
  engine.m_strOriginalFolder = dir.Folder() + "train/sport/";
  engine.m_nVectorMode = 2;
  EXPECT_EQ(engine.PreprocessOriginal(), 0);
}
