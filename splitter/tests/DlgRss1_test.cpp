// The page "随机子抽样2" driven through its controls.
#include "DlgRss1.h"

#include <gtest/gtest.h>

#include "PageTest.h"
#include "ScriptedRandom.h"
#include "testsupport/UnlistableFolder.h"

using DlgRss1Test = PageTest;

// Two categories are split by fixed counts: one larger than 10 + 5 and one smaller.
TEST_F(DlgRss1Test, SplitsTheNumbersOfEveryCategory) {
  MakeCategory("thirty", 30);
  MakeCategory("four", 4);
  m_dir.MakeFolder("train");
  m_dir.MakeFolder("test");
  CDlgRss1& page = *m_pRss1;
  PressTab(2);
  m_script.AnswerFolder(Path("data"));
  ClickId(page, CDlgRss1::kIdBrowseDataset);
  // 30 + 4 documents in two categories.
  EXPECT_EQ(Status(page), U("共2类文档,总共34篇"));
  Type(page, CDlgRss1::kIdTrainPerClass, QStringLiteral("10"));
  Type(page, CDlgRss1::kIdTestPerClass, QStringLiteral("5"));
  // The numbers typed before the folders stay.
  m_script.AnswerFolder(Path("train"));
  ClickId(page, CDlgRss1::kIdBrowseTrain);
  m_script.AnswerFolder(Path("test"));
  ClickId(page, CDlgRss1::kIdBrowseTest);
  // Picking the training folder refreshes only its own edit, so the typed 10 is still shown.
  EXPECT_EQ(Child<QLineEdit>(page, CDlgRss1::kIdTrainPerClass)->text(), QStringLiteral("10"));
  ClickId(page, CDlgRss1::kIdRun);
  EXPECT_TRUE(m_script.Messages().empty());
  EXPECT_EQ(FilesIn("train/thirty"), 10);
  EXPECT_EQ(FilesIn("test/thirty"), 5);
  // "four" has fewer than 10 + 5 documents, so all 4 are placed, on one side or the other.
  EXPECT_EQ(FilesIn("train/four") + FilesIn("test/four"), 4);
  // 10 + 5 from "thirty" plus all 4 from "four" make 19, and the last tick reaches it.
  EXPECT_EQ(page.m_progress->maximum(), 19);
  EXPECT_EQ(page.m_progress->value(), 19);

  // A new dataset resets both numbers.
  m_script.AnswerFolder(Path("data"));
  ClickId(page, CDlgRss1::kIdBrowseDataset);
  // ResetState sets both numbers to 0, and UpdateData(false) writes "0" into the edits.
  EXPECT_EQ(page.m_nTrainPerClass, 0u);
  EXPECT_EQ(Child<QLineEdit>(page, CDlgRss1::kIdTestPerClass)->text(), QStringLiteral("0"));
}

TEST_F(DlgRss1Test, EachDrawChoosesTheSideOfADocument) {
  MakeCategory("four", 4);
  m_dir.MakeFolder("train");
  m_dir.MakeFolder("test");
  CDlgRss1& page = *m_pRss1;
  // The four scripted draws fix the outcome: with 10 + 5 wanted, every document of "four" is
  // placed, and the draws decide which side each one lands on.
  page.SetRandomSource(std::make_unique<CScriptedRandom>(std::vector<int>{3, 8, 6, 1}));
  PressTab(2);
  ChooseFolders(page, "data", "train", "test");
  Type(page, CDlgRss1::kIdTrainPerClass, QStringLiteral("10"));
  Type(page, CDlgRss1::kIdTestPerClass, QStringLiteral("5"));
  ClickId(page, CDlgRss1::kIdRun);
  EXPECT_TRUE(m_dir.Exists("train/four/100.txt"));
  EXPECT_TRUE(m_dir.Exists("test/four/101.txt"));
  EXPECT_TRUE(m_dir.Exists("test/four/102.txt"));
  EXPECT_TRUE(m_dir.Exists("train/four/103.txt"));
}

TEST_F(DlgRss1Test, ANumberOfZeroOrNoNumberStopsTheRun) {
  MakeCategory("sport", 5);
  m_dir.MakeFolder("train");
  m_dir.MakeFolder("test");
  CDlgRss1& page = *m_pRss1;
  PressTab(2);
  ChooseFolders(page, "data", "train", "test");
  Type(page, CDlgRss1::kIdTrainPerClass, QStringLiteral("3"));
  // A zero stops the run quietly: no message and no copy.
  Type(page, CDlgRss1::kIdTestPerClass, QStringLiteral("0"));
  ClickId(page, CDlgRss1::kIdRun);
  EXPECT_TRUE(m_script.Messages().empty());
  EXPECT_FALSE(m_dir.Exists("train/sport"));

  // Digits only: letters never reach the edit.
  Type(page, CDlgRss1::kIdTestPerClass, QStringLiteral("x"));
  EXPECT_TRUE(Child<QLineEdit>(page, CDlgRss1::kIdTestPerClass)->text().isEmpty());
  // A number read earlier is not used when the edit holds none: the run stops
  // after the framework's message, shown once.
  Type(page, CDlgRss1::kIdTestPerClass, QStringLiteral("2"));
  // This read stores 2, so the empty edit below must not fall back on it.
  ASSERT_TRUE(page.UpdateData(true));
  Type(page, CDlgRss1::kIdTestPerClass, QString());
  ClickId(page, CDlgRss1::kIdRun);
  EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{U("请输入一个正整数。")});
  EXPECT_FALSE(m_dir.Exists("train/sport"));
  // Eleven digits pass the digit-only validator, yet the exchange refuses them with the same
  // message.
  Type(page, CDlgRss1::kIdTestPerClass, QStringLiteral("99999999999"));
  // Cleared so that only this run's message is compared.
  m_script.ClearMessages();
  ClickId(page, CDlgRss1::kIdRun);
  EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{U("请输入一个正整数。")});
  EXPECT_FALSE(m_dir.Exists("train/sport"));
}

TEST_F(DlgRss1Test, RunRefusesBadTargetsWithTheirMessages) {
  MakeCategory("sport", 5);
  m_dir.MakeFolder("train");
  m_dir.WriteFile("full/x.txt", "x");
  CDlgRss1& page = *m_pRss1;
  PressTab(2);
  // messages[i] pairs with tests[i]: the same folder as training, a folder already holding x.txt,
  // and a folder inside the dataset.
  const char* const messages[] = {"训练集目录和测试集目录不能相同！", "训练集目录和测试集目录初始为空！",
                                  "训练集目录和测试集目录不能位于数据集目录中！"};
  const char* const tests[] = {"train", "full", "data/new"};
  for (int i = 0; i < 3; ++i) {
    m_script.ClearMessages();
    ChooseFolders(page, "data", "train", tests[i]);
    Type(page, CDlgRss1::kIdTrainPerClass, QStringLiteral("2"));
    Type(page, CDlgRss1::kIdTestPerClass, QStringLiteral("2"));
    ClickId(page, CDlgRss1::kIdRun);
    EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{U(messages[i])});
    EXPECT_FALSE(m_dir.Exists("train/sport"));
  }
}

TEST_F(DlgRss1Test, ACategoryFolderThatCannotBeListedIsCountedAndSaid) {
  // The dataset's listing finds the category "cc...c", but the category
  // itself cannot be listed, whoever runs the test.
  const CUnlistableFolder category(m_dir);
  // If the unlistable folder cannot be made here, the test stops instead of checking nothing.
  ASSERT_TRUE(category.IsMade());
  const std::string& dataset = category.Parent();
  const std::string& unlistable = category.Name();
  m_dir.WriteFile(dataset + "/kept/a.txt", "a");
  m_dir.WriteFile(dataset + "/kept/b.txt", "b");
  m_dir.MakeFolder("train");
  m_dir.MakeFolder("test");
  CDlgRss1& page = *m_pRss1;
  PressTab(2);
  ChooseFolders(page, dataset, "train", "test");
  // The unlistable category still counts as a category, with no documents: 2 categories, and only
  // "kept"'s 2 documents.
  EXPECT_EQ(Status(page), U("共2类文档,总共2篇"));
  Type(page, CDlgRss1::kIdTrainPerClass, QStringLiteral("1"));
  Type(page, CDlgRss1::kIdTestPerClass, QStringLiteral("1"));
  ClickId(page, CDlgRss1::kIdRun);
  // The status names the unreadable category instead of the summary.
  EXPECT_EQ(Status(page), U("有1个类别目录无法读取！"));
  EXPECT_EQ(FilesIn("train/kept") + FilesIn("test/kept"), 2);
  // The unreadable category still gets its target folder under train.
  EXPECT_TRUE(m_dir.Exists("train/" + unlistable));
  EXPECT_TRUE(m_script.Messages().empty());
}
