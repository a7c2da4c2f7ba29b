#include <gtest/gtest.h>

#include "SegCorpus.h"
#include "engine/ResultFiles.h"
#include "engine/TextClassifier.h"
#include "testsupport/TempDir.h"

namespace {
void WriteModelFolder(const CTempDir& dir) {
  dir.WriteFile("m/classes.txt", "5 sport\r\n\r\n9 art and music\r\n");
  dir.WriteFile("m/features.txt", "0 ball 0.693147\r\n1 paint 1.234567\r\n2 ball 9.0\r\n");
  dir.WriteFile("m/train.dat", "1 1:1.000000\r\n");
  dir.WriteFile("m/fsinfo.dat", "IG # FSMode\r\n120 # Old Dimensionality\r\n2 # New Dimensionality\r\n");
}
}  // namespace

TEST(LoadModel, ReadsAWholeFolder) {
  CTempDir dir;
  WriteModelFolder(dir);
  CTextClassifier engine;
  engine.m_vecClasses = {{"old", 4}, {"older", 1}, {"oldest", 2}};
  engine.m_knn.m_bLoaded = true;
  engine.m_strResultFolder = dir.Folder() + "m/";
  ASSERT_TRUE(engine.LoadModel());
  EXPECT_FALSE(engine.m_knn.m_bLoaded);
  ASSERT_EQ(engine.m_vecClasses.size(), 2u);
  EXPECT_EQ(engine.m_nClassCount, 2u);
  EXPECT_EQ(engine.m_vecClasses[1].strName, "art and music");
  EXPECT_EQ(engine.m_vecClasses[1].nDocCount, 0u);
  ASSERT_EQ(engine.m_mapFeatures.size(), 2u);
  EXPECT_EQ(engine.m_mapFeatures["ball"].nIndex, 0u);
  EXPECT_DOUBLE_EQ(engine.m_mapFeatures["ball"].dIdf, 0.693147);
  EXPECT_EQ(engine.m_mapFeatures["paint"].nIndex, 1u);
  EXPECT_EQ(engine.m_nFSMethod, 1);
  EXPECT_EQ(engine.m_nOldDimension, 120u);
  EXPECT_EQ(engine.m_nNewDimension, 2u);
  ASSERT_TRUE(engine.LoadModel());  // loading twice gives the same state
  EXPECT_EQ(engine.m_vecClasses.size(), 2u);
}

TEST(LoadModel, FailsAtTheFirstMissingFile) {
  struct Case {
    const char* missing;
    size_t classes;   // categories in the engine afterwards
    size_t features;  // features in the engine afterwards
  };
  const Case cases[] = {{"classes.txt", 1, 1}, {"features.txt", 2, 1}, {"train.dat", 2, 2}, {"fsinfo.dat", 2, 2}};
  for (const Case& c : cases) {
    CTempDir dir;
    WriteModelFolder(dir);
    std::filesystem::remove(dir.Folder() + "m/" + c.missing);
    CTextClassifier engine;
    engine.m_vecClasses = {{"before", 3}};
    engine.m_mapFeatures["before"] = {};
    engine.m_nFSMethod = 2;
    engine.m_strResultFolder = dir.Folder() + "m/";
    EXPECT_FALSE(engine.LoadModel()) << c.missing;
    EXPECT_EQ(engine.m_vecClasses.size(), c.classes) << c.missing;
    EXPECT_EQ(engine.m_mapFeatures.size(), c.features) << c.missing;
    EXPECT_EQ(engine.m_nFSMethod, 2) << c.missing;
  }
}

TEST(LoadModel, TheNextNeighbourRunReadsTheNewFolder) {
  CTempDir dir;
  WriteModelFolder(dir);
  dir.WriteFile("b/classes.txt", "0 x\r\n1 y\r\n2 z\r\n");
  dir.WriteFile("b/features.txt", "0 ball 0.5\r\n");
  dir.WriteFile("b/train.dat", "3 1:1.000000\r\n");
  dir.WriteFile("b/fsinfo.dat", "CHI # FSMode\r\n9 # Old Dimensionality\r\n1 # New Dimensionality\r\n");
  dir.WriteFile("test.dat", "1 1:1.000000\r\n");
  CTextClassifier engine;
  std::vector<int> answers;
  for (const char* folder : {"m/", "b/"}) {
    engine.m_strResultFolder = dir.Folder() + folder;
    ASSERT_TRUE(engine.LoadModel());
    engine.m_knn.m_strResultFolder = engine.m_strResultFolder;
    engine.m_knn.m_nClassCount = engine.m_nClassCount;
    engine.m_knn.m_nK = 1;
    engine.m_knn.ClassifyFile(dir.Folder() + "test.dat", answers);
  }
  EXPECT_EQ(answers, (std::vector<int>{0, 2}));
  EXPECT_EQ(engine.m_nClassCount, 3u);
  EXPECT_EQ(engine.m_nFSMethod, 0);
}

namespace {
// Classifies the labelled test corpus "test/" by three nearest neighbours
// over the result folder, as the intermediate-processing and classification
// steps do, and returns the assigned categories.
std::vector<int> ClassifyTestCorpus(CTextClassifier& engine, const CSegCorpus& c) {
  engine.m_nTextFormat = 1;
  engine.m_nVectorMode = 1;
  engine.m_strOriginalFolder = c.Folder("test/");
  EXPECT_EQ(engine.PreprocessOriginal(), 1);
  engine.WriteVectorFile();
  EXPECT_TRUE(result_files::WriteKnnParams(engine.m_strResultFolder + "params.dat", 3, 0));
  engine.Classify();
  std::vector<int> answers;
  for (const DocResult& r : engine.m_lstResults) answers.push_back(r.nAssignedClass);
  return answers;
}
}  // namespace

TEST(LoadModel, AFolderWrittenByTrainingClassifiesAsBefore) {
  CSegCorpus c;
  const char* const train[][3] = {
      {"sport", "ball:3\r\ngoal:2\r\nteam:1\r\n", "ball:1\r\nteam:4\r\nrun:2\r\n"},
      {"art and music", "paint:2\r\nsong:3\r\n", "song:1\r\npiano:2\r\nteam:1\r\n"},
      {"food", "rice:4\r\ntea:1\r\n", "tea:3\r\nrice:1\r\nrun:1\r\n"},
  };
  for (const auto& category : train) {
    c.Add(std::string("train/") + category[0] + "/1.seg", category[1]);
    c.Add(std::string("train/") + category[0] + "/2.seg", category[2]);
  }
  c.Add("test/sport/t1.seg", "goal:1\r\nball:1\r\n");
  c.Add("test/sport/t2.seg", "run:3\r\nteam:1\r\n");
  c.Add("test/art and music/t3.seg", "piano:1\r\n");
  c.Add("test/food/t4.seg", "tea:2\r\nsong:1\r\n");
  c.Add("test/food/t5.seg", "unknown:2\r\n");

  CTextClassifier trained;
  c.Preprocess(trained);
  trained.BuildFeatureIndex();
  trained.m_nFSMethod = 0;
  trained.m_nNewDimension = 8;
  trained.SelectFeatures();
  trained.WriteVectorFile();
  ASSERT_TRUE(result_files::WriteLines(
      c.Folder("model/fsinfo.dat"),
      result_files::FormatFSInfoLines(trained.m_nFSMethod, trained.m_nOldDimension, trained.m_nNewDimension)));
  const std::vector<int> before = ClassifyTestCorpus(trained, c);
  ASSERT_EQ(before.size(), 5u);
  // Categories in listing order: art and music, food, sport. The document
  // without a selected feature gets the majority of the first three lines.
  EXPECT_EQ(before, (std::vector<int>{0, 1, 0, 2, 2}));

  CTextClassifier loaded;
  loaded.m_strResultFolder = c.Folder("model/");
  ASSERT_TRUE(loaded.LoadModel());
  ASSERT_EQ(loaded.m_vecClasses.size(), trained.m_vecClasses.size());
  for (size_t i = 0; i < loaded.m_vecClasses.size(); ++i)
    EXPECT_EQ(loaded.m_vecClasses[i].strName, trained.m_vecClasses[i].strName);
  ASSERT_EQ(loaded.m_mapFeatures.size(), trained.m_mapFeatures.size());
  for (const auto& [term, info] : trained.m_mapFeatures) {
    ASSERT_EQ(loaded.m_mapFeatures.count(term), 1u) << term;
    EXPECT_EQ(loaded.m_mapFeatures[term].nIndex, info.nIndex) << term;
    EXPECT_NEAR(loaded.m_mapFeatures[term].dIdf, info.dIdf, 5e-7) << term;
  }
  EXPECT_EQ(loaded.m_nFSMethod, 0);
  EXPECT_EQ(loaded.m_nOldDimension, trained.m_nOldDimension);
  EXPECT_EQ(loaded.m_nNewDimension, trained.m_nNewDimension);

  EXPECT_EQ(ClassifyTestCorpus(loaded, c), before);
}
