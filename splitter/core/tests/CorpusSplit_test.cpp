// The quotas, the random assignment and the copying of a split, on small
// corpora made by each test.
#include "splitcore/CorpusSplit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "ScriptedRandom.h"
#include "splitcore/Corpus.h"
#include "testsupport/TempDir.h"

namespace {

// The name of document `i` of a category: its place in the listing order.
std::string DocName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "d%03d.txt", i);
  return name;
}

// A dataset under "data" with a category of `nDocs` documents for each
// (name, nDocs); each document holds its category and its name.
class SplitTest : public ::testing::Test {
 protected:
  void MakeCategory(const std::string& name, int nDocs) {
    m_dir.MakeFolder("data/" + name);
    for (int i = 0; i < nDocs; ++i) m_dir.WriteFile("data/" + name + "/" + DocName(i), name + "/" + DocName(i));
    m_classes.push_back({name, nDocs});
  }
  SplitFolders Folders() const { return {m_dir.Folder() + "data", m_dir.Folder() + "train", m_dir.Folder() + "test"}; }
  void MakeTargets() {
    m_dir.MakeFolder("train");
    m_dir.MakeFolder("test");
  }
  // The documents of `category` found on `side` ("train" or "test"), each
  // checked to hold what its source holds.
  std::set<int> On(const std::string& side, const std::string& category, int nDocs) const {
    std::set<int> found;
    for (int i = 0; i < nDocs; ++i) {
      const std::string relative = side + "/" + category + "/" + DocName(i);
      if (!m_dir.Exists(relative)) continue;
      EXPECT_EQ(m_dir.ReadFile(relative), category + "/" + DocName(i));
      found.insert(i);
    }
    return found;
  }

  CTempDir m_dir;
  std::vector<DocClass> m_classes;
};

}  // namespace

TEST(RatioQuota, TruncatesBothSidesOfEveryProportion) {
  struct Case {
    int nDocs;
    double dRatio;
    int nTrain, nTest;
  };
  const Case cases[] = {
      {1, 0.67, 0, 0},  {1, 0.75, 0, 0},    {1, 0.80, 0, 0},   {2, 0.67, 1, 0},   {3, 0.75, 2, 0},
      {4, 0.67, 2, 1},  {10, 0.67, 6, 3},   {100, 0.67, 67, 32}, {4, 0.75, 3, 1}, {10, 0.75, 7, 2},
      {5, 0.80, 4, 0},  {10, 0.80, 8, 1},   {100, 0.80, 80, 19}, {0, 0.67, 0, 0},
  };
  for (const Case& c : cases) {
    const SplitQuota quota = RatioQuota(c.nDocs, c.dRatio);
    EXPECT_EQ(quota.nTrain, c.nTrain) << c.nDocs << " at " << c.dRatio;
    EXPECT_EQ(quota.nTest, c.nTest) << c.nDocs << " at " << c.dRatio;
  }
}

TEST_F(SplitTest, ByRatioCopiesEveryDocumentOnceWithTheTrainingQuota) {
  const int sizes[] = {1, 2, 4, 7, 10, 33};
  for (int nDocs : sizes) MakeCategory("c" + std::to_string(nDocs), nDocs);
  MakeCategory("empty", 0);
  for (double dRatio : {0.67, 0.75, 0.80}) {
    MakeTargets();
    CClockRandom random;
    const SplitOutcome outcome = SplitByRatio(Folders(), m_classes, dRatio, random, {});
    int nAll = 0;
    for (const DocClass& docClass : m_classes) {
      const std::set<int> train = On("train", docClass.strName, docClass.nDocs);
      const std::set<int> test = On("test", docClass.strName, docClass.nDocs);
      EXPECT_EQ(int(train.size()), RatioQuota(docClass.nDocs, dRatio).nTrain) << docClass.strName << " at " << dRatio;
      EXPECT_EQ(int(train.size() + test.size()), docClass.nDocs) << docClass.strName << " at " << dRatio;
      for (int i : train) EXPECT_EQ(test.count(i), 0u) << docClass.strName << " " << i;
      EXPECT_TRUE(m_dir.Exists("train/" + docClass.strName));
      EXPECT_TRUE(m_dir.Exists("test/" + docClass.strName));
      nAll += docClass.nDocs;
    }
    EXPECT_EQ(outcome.nCopied, nAll);
    EXPECT_EQ(outcome.nFailed, 0);
    std::filesystem::remove_all(m_dir.Folder() + "train");
    std::filesystem::remove_all(m_dir.Folder() + "test");
  }
}

TEST_F(SplitTest, ByRatioDrawsOnlyWhileBothQuotasHaveRoom) {
  MakeCategory("five", 5);  // (4, 0) at 0.80: no draw at all
  MakeCategory("ten", 10);  // (6, 3) at 0.67
  MakeTargets();
  CScriptedRandom never({1});
  SplitByRatio(Folders(), {m_classes[0]}, 0.80, never, {});
  EXPECT_EQ(never.m_nDraws, 0);
  EXPECT_EQ(On("train", "five", 5), (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(On("test", "five", 5), (std::set<int>{4}));

  // Odd draws send the first three to test; with test full the next six fill
  // training and the last goes to test.
  CScriptedRandom odd({1});
  SplitByRatio(Folders(), {m_classes[1]}, 0.67, odd, {});
  EXPECT_EQ(odd.m_nDraws, 3);
  EXPECT_EQ(On("test", "ten", 10), (std::set<int>{0, 1, 2, 9}));
  EXPECT_EQ(On("train", "ten", 10), (std::set<int>{3, 4, 5, 6, 7, 8}));
}

TEST_F(SplitTest, ByCountTakesTheFirstDocumentsAndLetsTheDrawsChooseTheSide) {
  MakeCategory("thirty", 30);
  MakeCategory("four", 4);
  MakeCategory("empty", 0);
  MakeTargets();
  CScriptedRandom alternate({1, 0});
  std::vector<int> progress;
  const SplitOutcome outcome =
      SplitByCount(Folders(), m_classes, 10, 5, alternate, [&](int nDone) { progress.push_back(nDone); });
  // Thirty: odd to training, even to test; once test is full after file 9
  // the rest of the first fifteen fill training, and nothing more is drawn.
  EXPECT_EQ(On("test", "thirty", 30), (std::set<int>{1, 3, 5, 7, 9}));
  EXPECT_EQ(On("train", "thirty", 30), (std::set<int>{0, 2, 4, 6, 8, 10, 11, 12, 13, 14}));
  // Four: fewer than both numbers, each to the side its draw prefers.
  EXPECT_EQ(On("train", "four", 4), (std::set<int>{0, 2}));
  EXPECT_EQ(On("test", "four", 4), (std::set<int>{1, 3}));
  EXPECT_TRUE(m_dir.Exists("train/empty"));
  EXPECT_TRUE(m_dir.Exists("test/empty"));
  EXPECT_EQ(alternate.m_nDraws, 19);
  EXPECT_EQ(alternate.m_nReseeds, 3);
  EXPECT_EQ(outcome.nCopied, 19);
  EXPECT_EQ(outcome.nFailed, 0);
  ASSERT_EQ(progress.size(), 19u);
  for (size_t i = 0; i < progress.size(); ++i) EXPECT_EQ(progress[i], int(i) + 1);
  EXPECT_EQ(CountSplitDocs(m_classes, 10, 5), 19);
}

TEST_F(SplitTest, ByCountSendsEverythingToTheOtherSideOnceOneIsFull) {
  MakeCategory("c", 20);
  MakeTargets();
  CScriptedRandom odd({1});
  SplitByCount(Folders(), m_classes, 3, 4, odd, {});
  EXPECT_EQ(On("train", "c", 20), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(On("test", "c", 20), (std::set<int>{3, 4, 5, 6}));
  std::filesystem::remove_all(m_dir.Folder() + "train");
  std::filesystem::remove_all(m_dir.Folder() + "test");
  MakeTargets();
  CScriptedRandom even({0});
  SplitByCount(Folders(), m_classes, 3, 4, even, {});
  EXPECT_EQ(On("test", "c", 20), (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(On("train", "c", 20), (std::set<int>{4, 5, 6}));
}

TEST(CountSplitDocs, CountsWhatEachCategoryCanGiveWithoutOverflow) {
  const std::vector<DocClass> classes = {{"a", 100}, {"b", 3}, {"c", 0}};
  EXPECT_EQ(CountSplitDocs(classes, 10, 5), 15 + 3);
  EXPECT_EQ(CountSplitDocs(classes, 4000000000u, 4000000000u), 103);
  EXPECT_EQ(CountSplitDocs({}, 1, 1), 0);
}

TEST_F(SplitTest, CopiesThatCannotBeMadeAreCountedAndTheRestGoOn) {
  MakeCategory("c", 10);  // (6, 3) at 0.67
  m_dir.MakeFolder("test");
  CClockRandom random;
  std::vector<int> progress;
  const SplitOutcome missing =
      SplitByRatio(Folders(), m_classes, 0.67, random, [&](int nDone) { progress.push_back(nDone); });
  EXPECT_EQ(missing.nFailed, 6);
  EXPECT_EQ(missing.nCopied, 4);
  EXPECT_EQ(On("test", "c", 10).size(), 4u);
  EXPECT_EQ(progress.size(), 10u);

  // A plain file where the training folder should be.
  std::filesystem::remove_all(m_dir.Folder() + "test");
  m_dir.MakeFolder("test");
  m_dir.WriteFile("train", "not a folder");
  const SplitOutcome blocked = SplitByRatio(Folders(), m_classes, 0.67, random, {});
  EXPECT_EQ(blocked.nFailed, 6);
  EXPECT_EQ(blocked.nCopied, 4);
}

// A document that is a link to nothing counts among its category's and,
// as it cannot be copied, among those not copied.
TEST_F(SplitTest, ADocumentLinkedToNothingIsCountedAndNotCopied) {
  MakeCategory("c", 3);
  std::filesystem::create_symlink(m_dir.Folder() + "nowhere.txt", m_dir.Folder() + "data/c/" + DocName(3));
  MakeTargets();
  const DatasetScan scan = ScanDataset(m_dir.Folder() + "data");
  ASSERT_EQ(scan.classes.size(), 1u);
  EXPECT_EQ(scan.classes[0].nDocs, 4);
  CClockRandom random;
  const SplitOutcome outcome = SplitByRatio(Folders(), scan.classes, 0.75, random, {});
  EXPECT_EQ(outcome.nCopied, 3);
  EXPECT_EQ(outcome.nFailed, 1);
  EXPECT_EQ(On("train", "c", 3).size() + On("test", "c", 3).size(), 3u);
}

TEST_F(SplitTest, ATargetNameAlreadyTakenIsNotOverwritten) {
  MakeCategory("c", 3);
  MakeTargets();
  m_dir.WriteFile("train/c/d001.txt", "already here");
  m_dir.WriteFile("test/c/d001.txt", "already here");
  CScriptedRandom odd({1});
  const SplitOutcome outcome = SplitByCount(Folders(), m_classes, 3, 3, odd, {});
  EXPECT_EQ(m_dir.ReadFile("train/c/d001.txt"), "already here");
  EXPECT_EQ(outcome.nFailed, 1);
  EXPECT_EQ(outcome.nCopied, 2);
}

TEST_F(SplitTest, ACategoryThatCanNoLongerBeListedIsCountedAndStillGetsItsFolders) {
  MakeCategory("empty", 0);
  MakeCategory("gone", 3);
  MakeCategory("kept", 2);
  MakeTargets();
  std::filesystem::remove_all(m_dir.Folder() + "data/gone");
  CClockRandom random;
  const SplitOutcome outcome = SplitByRatio(Folders(), m_classes, 0.75, random, {});
  EXPECT_EQ(outcome.nUnlisted, 1);  // an empty category is listed, so not counted
  EXPECT_EQ(outcome.nCopied, 2);
  EXPECT_EQ(outcome.nFailed, 0);
  EXPECT_TRUE(m_dir.Exists("train/gone"));
  EXPECT_TRUE(m_dir.Exists("test/gone"));

  // A plain file where the category folder was, by count.
  std::filesystem::remove_all(m_dir.Folder() + "train");
  std::filesystem::remove_all(m_dir.Folder() + "test");
  MakeTargets();
  m_dir.WriteFile("data/gone", "not a folder");
  CScriptedRandom odd({1});
  const SplitOutcome byCount = SplitByCount(Folders(), m_classes, 1, 1, odd, {});
  EXPECT_EQ(byCount.nUnlisted, 1);
  EXPECT_EQ(byCount.nCopied, 2);
}
