#include <gtest/gtest.h>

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
