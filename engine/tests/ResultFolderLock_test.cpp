// One run per result folder: the engine holds the folder it was given while
// its result folder names it, and an engine that comes second, in this
// process or another, is refused it and left with no result folder.
#include <gtest/gtest.h>

#include <memory>

#include "engine/TextClassifier.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"

namespace {

class ResultFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"model", "other", "nodata"}) m_dir.MakeFolder(name);
  }
  std::string Folder(const char* name) const { return m_dir.Folder() + name + "/"; }

  CTempDir m_dir;
};

}  // namespace

TEST_F(ResultFolderLockTest, ASecondEngineIsRefusedUntilTheFirstChoosesAnotherFolderOrEnds) {
  auto first = std::make_unique<CTextClassifier>();
  CTextClassifier second;
  ASSERT_TRUE(first->SetResultFolder(Folder("model")));
  EXPECT_EQ(first->m_strResultFolder, Folder("model"));
  EXPECT_TRUE(first->SetResultFolder(Folder("model"))) << "the same folder chosen again";

  // The engine refused gives up the folder it held and names none.
  ASSERT_TRUE(second.SetResultFolder(Folder("other")));
  EXPECT_FALSE(second.SetResultFolder(Folder("model")));
  EXPECT_EQ(second.m_strResultFolder, "");
  EXPECT_TRUE(first->SetResultFolder(Folder("other")));
  EXPECT_TRUE(m_dir.Names("model").empty()) << "holding adds no file";

  EXPECT_TRUE(second.SetResultFolder(Folder("model"))) << "the first engine chose another folder";
  EXPECT_FALSE(first->SetResultFolder(Folder("model")));
  ASSERT_TRUE(first->SetResultFolder(Folder("other")));
  EXPECT_FALSE(second.SetResultFolder(Folder("other")));
  first.reset();
  EXPECT_TRUE(second.SetResultFolder(Folder("other"))) << "the first engine ended";
}

TEST_F(ResultFolderLockTest, AFailedLoadHoldsItsFolderUntilAnotherIsChosen) {
  CTextClassifier first, second;
  ASSERT_TRUE(first.SetResultFolder(Folder("nodata")));
  EXPECT_FALSE(first.LoadModel());
  EXPECT_EQ(first.m_strResultFolder, Folder("nodata"));
  EXPECT_FALSE(second.SetResultFolder(Folder("nodata")));
  ASSERT_TRUE(first.SetResultFolder(Folder("other")));
  EXPECT_TRUE(second.SetResultFolder(Folder("nodata")));
}

// A folder that is not made yet is given without being held, as before.
TEST_F(ResultFolderLockTest, AFolderNotMadeYetIsGivenWithoutTheHold) {
  CTextClassifier first, second;
  EXPECT_TRUE(first.SetResultFolder(Folder("missing")));
  EXPECT_EQ(first.m_strResultFolder, Folder("missing"));
  EXPECT_TRUE(second.SetResultFolder(Folder("missing")));
}

TEST_F(ResultFolderLockTest, AnotherProcessIsRefusedTheFolderUntilItsRunEnds) {
  const std::string model = Folder("model");
  CChildProcess holder;
  ASSERT_EQ(holder.Run([&] {
    static CTextClassifier engine;  // kept while the child waits
    return engine.SetResultFolder(model) ? 'y' : 'n';
  }),
            'y');
  CTextClassifier engine;
  EXPECT_FALSE(engine.SetResultFolder(model));
  EXPECT_EQ(engine.m_strResultFolder, "");
  holder.Kill();  // as a killed program ends
  ASSERT_TRUE(engine.SetResultFolder(model));

  CChildProcess second;
  EXPECT_EQ(second.Run([&] {
    CTextClassifier other;
    return other.SetResultFolder(model) ? 'y' : 'n';
  }),
            'n');
}
