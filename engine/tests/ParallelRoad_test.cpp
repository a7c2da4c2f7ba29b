// The whole road on a small raw-text corpus with the segmenter's real data
// folder, once with one worker and once with several: every file of the
// corpus and of the result folder comes out byte for byte the same.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <tuple>

#include "RawTextRoad.h"

namespace {

using namespace raw_text_road;
using ParallelRoad = RawTextRoad;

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
