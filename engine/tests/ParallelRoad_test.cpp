// The whole road on a small raw-text corpus with the segmenter's real data
// folder, once with one worker and once with several: every file of the
// corpus and of the result folder comes out byte for byte the same.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/TextClassifier.h"
#include "platform/Gbk.h"
#include "platform/StartupDir.h"
#include "platform/Workers.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string G(const std::string& utf8) { return gbk::FromUtf8(utf8).value(); }

const char* const kSport[] = {"中国队在比赛中获得了冠军。运动员说：这次比赛很难。", "足球比赛在北京举行，球迷很多。",
                              "孙晓燕和周建国参加了篮球比赛", "运动员每天训练，教练很满意。"};
const char* const kMusic[] = {"音乐会在上海举行，听众很多。", "钢琴家演奏了一首新的乐曲。", "歌手在音乐节上唱了三首歌。",
                              "乐队的演出很成功，音乐很好听。"};

// A training and a test corpus in `dir`, with a category without documents
// and a document that cannot be opened (a link to nothing, which the
// listing may leave out).
void WriteCorpus(const CTempDir& dir) {
  for (const char* part : {"train", "test"}) {
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i);
      dir.WriteFile(std::string(part) + "/sport/s" + n + ".txt", G(kSport[(i + (part[1] == 'e')) % 4]) + "\r\n");
      dir.WriteFile(std::string(part) + "/music/m" + n + ".txt", G(kMusic[(i + (part[1] == 'e')) % 4]));
    }
    dir.MakeFolder(std::string(part) + "/empty");
    fs::create_symlink(dir.Folder() + "nowhere.txt", dir.Folder() + part + "/music/broken.txt");
  }
  dir.MakeFolder("model");
}

// Every file under `dir` and its bytes.
std::map<std::string, std::string> Files(const CTempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir.Folder())) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), dir.Folder()).string();
    files[relative] = dir.ReadFile(relative);
  }
  return files;
}

// Preprocessing, features, vectors and support-vector classification of the
// test corpus, as the workbench's steps run them.
void RunRoad(const CTempDir& dir, CTextClassifier& engine) {
  engine.m_strTrainingFolder = dir.Folder() + "train/";
  engine.m_strResultFolder = dir.Folder() + "model/";
  engine.m_nTextFormat = 0;
  engine.m_nClassCount = 3;
  ASSERT_EQ(engine.PreprocessTraining(), 1);
  // N, as the training-text dialog counts it: without it every idf is
  // ln(0 / df) and every weight and decision value NaN.
  engine.m_nTrainingDocs = 0;
  for (const ClassInfo& c : engine.m_vecClasses) engine.m_nTrainingDocs += c.nDocCount;
  engine.BuildFeatureIndex();
  engine.m_nNewDimension = 30;
  engine.SelectFeatures();
  engine.WriteVectorFile();
  dir.WriteFile("model/params.dat",
                "SVM # Classifier\r\n1 # Biased Hyperplane\r\n0 # Kernel Type\r\n0.001000 # Epsion\r\n"
                "1 # Kernel Parameter -d\r\n1.000000 # Kernel Parameter -g\r\n1.000000 # Kernel Parameter -s\r\n"
                "0.000000 # Kernel Parameter -c\r\n");
  engine.m_strOriginalFolder = dir.Folder() + "test/";
  engine.m_nVectorMode = 1;
  ASSERT_EQ(engine.PreprocessOriginal(), 1);
  engine.WriteVectorFile();
  engine.Classify();
  engine.WriteResult();
}

class ParallelRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(std::string(ZARVIC_DATA_PARENT) + "/data/coreDict.dct"))
      GTEST_SKIP() << "no data folder in " << ZARVIC_DATA_PARENT;
    m_previousStartup = GetStartupDir();
    SetStartupDir(ZARVIC_DATA_PARENT);
  }
  void TearDown() override {
    workers::SetCount(0);
    if (!IsSkipped()) SetStartupDir(m_previousStartup);
  }
  std::string m_previousStartup;
};

}  // namespace

TEST_F(ParallelRoad, SeveralWorkersWriteEveryFileOfOne) {
  CTempDir one, many;
  WriteCorpus(one);
  WriteCorpus(many);
  CTextClassifier oneEngine, manyEngine;
  workers::SetCount(1);
  RunRoad(one, oneEngine);
  // More workers than the documents of the test corpus, and than categories.
  workers::SetCount(16);
  RunRoad(many, manyEngine);

  const std::map<std::string, std::string> oneFiles = Files(one), manyFiles = Files(many);
  EXPECT_EQ(oneFiles.size(), manyFiles.size());
  for (const auto& [name, bytes] : oneFiles) {
    auto it = manyFiles.find(name);
    ASSERT_NE(it, manyFiles.end()) << name;
    EXPECT_EQ(bytes, it->second) << name;
  }
  for (const char* name : {"train/sport/s0.seg", "test/music/m3.seg", "model/model3.mdl", "model/result.dat"})
    ASSERT_TRUE(oneFiles.count(name)) << name;
  EXPECT_NE(oneFiles.at("train/sport/s0.seg").find(G("比赛:2")), std::string::npos);

  // The engine's records and counts are the same, in the same order.
  ASSERT_EQ(oneEngine.m_vecClasses.size(), manyEngine.m_vecClasses.size());
  for (size_t c = 0; c < oneEngine.m_vecClasses.size(); ++c) {
    EXPECT_EQ(oneEngine.m_vecClasses[c].strName, manyEngine.m_vecClasses[c].strName);
    EXPECT_EQ(oneEngine.m_vecClasses[c].nDocCount, manyEngine.m_vecClasses[c].nDocCount);
  }
  ASSERT_EQ(oneEngine.m_lstResults.size(), manyEngine.m_lstResults.size());
  for (size_t j = 0; j < oneEngine.m_lstResults.size(); ++j) {
    EXPECT_EQ(oneEngine.m_lstResults[j].strFileName, manyEngine.m_lstResults[j].strFileName);
    EXPECT_EQ(oneEngine.m_lstResults[j].nAssignedClass, manyEngine.m_lstResults[j].nAssignedClass);
    // The test texts are the training texts: every one is found, with numbers as decision values.
    EXPECT_EQ(oneEngine.m_lstResults[j].nAssignedClass, oneEngine.m_lstResults[j].nTrueClass) << j;
    for (double v : oneEngine.m_lstScores[j]) EXPECT_TRUE(std::isfinite(v)) << "document " << j;
    ASSERT_EQ(oneEngine.m_lstScores[j].size(), manyEngine.m_lstScores[j].size());
    EXPECT_EQ(0, std::memcmp(oneEngine.m_lstScores[j].data(), manyEngine.m_lstScores[j].data(),
                             oneEngine.m_lstScores[j].size() * sizeof(double)))
        << "decision values, bit for bit, of document " << j;
  }
  EXPECT_EQ(oneEngine.m_nOldDimension, manyEngine.m_nOldDimension);
}

TEST_F(ParallelRoad, AWordFileThatCannotBeWrittenFailsTheStepAsWithOneWorker) {
  CTempDir one, many;
  CTextClassifier oneEngine, manyEngine;
  for (CTempDir* dir : {&one, &many}) {
    WriteCorpus(*dir);
    dir->MakeFolder("train/music/m1.seg");  // a folder holds the word file's name
    dir->MakeFolder("test/sport/s2.seg");
  }
  for (auto [dir, engine, nWorkers] : {std::tuple{&one, &oneEngine, 1u}, std::tuple{&many, &manyEngine, 16u}}) {
    workers::SetCount(nWorkers);
    engine->m_strTrainingFolder = dir->Folder() + "train/";
    engine->m_strResultFolder = dir->Folder() + "model/";
    engine->m_nTextFormat = 0;
    engine->m_nClassCount = 3;
    EXPECT_EQ(engine->PreprocessTraining(), 0) << nWorkers << " workers";
    engine->m_strOriginalFolder = dir->Folder() + "test/";
    engine->m_nVectorMode = 1;
    EXPECT_EQ(engine->PreprocessOriginal(), 0) << nWorkers << " workers";
  }
  // The counts and records stop at the document that failed, as with one worker.
  ASSERT_EQ(oneEngine.m_vecClasses.size(), manyEngine.m_vecClasses.size());
  uint32_t nCounted = 0;
  for (size_t c = 0; c < oneEngine.m_vecClasses.size(); ++c) {
    EXPECT_EQ(oneEngine.m_vecClasses[c].nDocCount, manyEngine.m_vecClasses[c].nDocCount) << c;
    nCounted += oneEngine.m_vecClasses[c].nDocCount;
  }
  EXPECT_GT(nCounted, 0u);
  EXPECT_LT(nCounted, 8u);
  ASSERT_EQ(oneEngine.m_lstResults.size(), manyEngine.m_lstResults.size());
  ASSERT_FALSE(oneEngine.m_lstResults.empty());
  EXPECT_EQ(oneEngine.m_lstResults.back().strFileName, "s2.txt");
  for (size_t j = 0; j < oneEngine.m_lstResults.size(); ++j)
    EXPECT_EQ(oneEngine.m_lstResults[j].strFileName, manyEngine.m_lstResults[j].strFileName) << j;
  EXPECT_EQ(oneEngine.m_lstScores.size(), manyEngine.m_lstScores.size());
}
