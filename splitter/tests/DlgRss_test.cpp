// The page "随机子抽样" driven through its controls.
#include "DlgRss.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "PageTest.h"
#include "uitest/PaintCounter.h"

using DlgRssTest = PageTest;

TEST_F(DlgRssTest, ChoosingADatasetScansItAndResetsTheOtherFields) {
  MakeCategory("sport", 3);
  MakeCategory("art", 4);
  // An empty category still counts, which makes 3 categories.
  MakeCategory("empty", 0);
  // A file directly in the dataset belongs to no category, so the total stays 3 + 4 = 7.
  m_dir.WriteFile("data/loose.txt", "x");
  m_dir.MakeFolder("train");
  CDlgRss& page = *m_pRss;
  QComboBox* combo = Child<QComboBox>(page, CDlgRss::kIdRatio);
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("0.67"));
  EXPECT_EQ(combo->itemText(1), QStringLiteral("0.75"));
  EXPECT_EQ(combo->itemText(2), QStringLiteral("0.80"));
  EXPECT_EQ(combo->currentIndex(), 0);

  m_script.AnswerFolder(Path("data"));
  ClickId(page, CDlgRss::kIdBrowseDataset);
  EXPECT_EQ(Status(page), U("共3类文档,总共7篇"));
  EXPECT_EQ(page.m_nTotal, 7);
  ASSERT_EQ(page.m_classes.size(), 3u);
  // Categories come in listing order: "art" first, and "sport" last with its 3 documents.
  EXPECT_EQ(page.m_classes[0].strName, "art");
  EXPECT_EQ(page.m_classes[2].nDocs, 3);

  m_script.AnswerFolder(Path("train"));
  ClickId(page, CDlgRss::kIdBrowseTrain);
  // Changing the combo box alone does not touch m_nRatioIndex until the next exchange.
  combo->setCurrentIndex(2);
  m_script.AnswerFolder(Path("data"));
  ClickId(page, CDlgRss::kIdBrowseDataset);  // a new dataset forgets the folders and the proportion
  EXPECT_TRUE(page.m_strTrain.empty());
  EXPECT_TRUE(Child<QLineEdit>(page, CDlgRss::kIdTrain)->text().isEmpty());
  EXPECT_EQ(combo->currentIndex(), 0);

  // A cancelled choice keeps everything.
  m_script.AnswerFolder(Path("train"));
  ClickId(page, CDlgRss::kIdBrowseTrain);
  // An empty answer acts as a cancel: OnBnClickedDataset returns before ResetState.
  m_script.AnswerFolder("");
  ClickId(page, CDlgRss::kIdBrowseDataset);
  EXPECT_EQ(page.m_strDataset, Path("data"));
  EXPECT_EQ(page.m_strTrain, Path("train"));
  EXPECT_EQ(Status(page), U("共3类文档,总共7篇"));
  // A cancelled target folder is empty.
  m_script.AnswerFolder("");
  // The training picker has no cancel check, so the empty answer becomes the folder and clears the
  // edit.
  ClickId(page, CDlgRss::kIdBrowseTrain);
  EXPECT_TRUE(page.m_strTrain.empty());
  EXPECT_TRUE(Child<QLineEdit>(page, CDlgRss::kIdTrain)->text().isEmpty());
  EXPECT_TRUE(m_script.Messages().empty());
}

TEST_F(DlgRssTest, EachPickerOpensAtTheFolderOfItsField) {
  MakeCategory("a", 2);
  m_dir.MakeFolder("train");
  m_dir.MakeFolder("test");
  CDlgRss& page = *m_pRss;
  ChooseFolders(page, "data", "train", "test");
  m_script.AnswerFolder(Path("test"));
  ClickId(page, CDlgRss::kIdBrowseTrain);
  m_script.AnswerFolder("");
  ClickId(page, CDlgRss::kIdBrowseTest);
  m_script.AnswerFolder("");
  ClickId(page, CDlgRss::kIdBrowseDataset);
  // The first three pickers open from blank fields, since each new dataset clears the two targets.
  // The next three open at the folders the fields held when clicked: train, then test, then data.
  EXPECT_EQ(m_script.FolderStarts(),
            (std::vector<std::string>{"", "", "", Path("train"), Path("test"), Path("data")}));
}

TEST_F(DlgRssTest, SplitsByTheChosenProportionAndFillsTheProgressBar) {
  MakeCategory("sport", 10);
  MakeCategory("art", 5);
  MakeCategory("empty", 0);
  m_dir.MakeFolder("train");
  m_dir.MakeFolder("test");
  CDlgRss& page = *m_pRss;
  m_script.AnswerFolder(Path("data"));
  ClickId(page, CDlgRss::kIdBrowseDataset);
  // The proportion chosen before the folders stays chosen.
  Child<QComboBox>(page, CDlgRss::kIdRatio)->setCurrentIndex(2);
  m_script.AnswerFolder(Path("train"));
  ClickId(page, CDlgRss::kIdBrowseTrain);
  m_script.AnswerFolder(Path("test"));
  ClickId(page, CDlgRss::kIdBrowseTest);
  ClickId(page, CDlgRss::kIdRun);
  EXPECT_TRUE(m_script.Messages().empty());
  // At 0.80, sport's 10 documents split into 8 and 2, and art's 5 into 4 and 1.
  EXPECT_EQ(FilesIn("train/sport"), 8);
  EXPECT_EQ(FilesIn("test/sport"), 2);
  EXPECT_EQ(FilesIn("train/art"), 4);
  EXPECT_EQ(FilesIn("test/art"), 1);
  // The empty category still gets a folder on both sides.
  EXPECT_TRUE(m_dir.Exists("train/empty"));
  EXPECT_TRUE(m_dir.Exists("test/empty"));
  EXPECT_EQ(page.m_nRatioIndex, 2);
  // On this page the maximum is m_nTotal, 15, and every copied document moves the bar by one.
  EXPECT_EQ(page.m_progress->maximum(), 15);
  EXPECT_EQ(page.m_progress->value(), 15);
  // A split that copies everything shows the scan's summary again.
  EXPECT_EQ(Status(page), U("共3类文档,总共15篇"));

  // The targets are no longer empty.
  ClickId(page, CDlgRss::kIdRun);
  // Both targets now hold files, so the second run is refused before copying.
  EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{U("训练集目录和测试集目录初始为空！")});
}

TEST_F(DlgRssTest, RunRefusesMissingFoldersAndBadTargetsWithTheirMessages) {
  MakeCategory("sport", 3);
  m_dir.MakeFolder("empty-data/none");
  m_dir.MakeFolder("train");
  m_dir.MakeFolder("test");
  m_dir.WriteFile("full/x.txt", "x");
  struct Case {
    const char* dataset;
    const char* train;
    const char* test;
    const char* message;  // nullptr: nothing is said
  };
  // Cases without a message stop quietly: a missing folder or a dataset without documents ends
  // OnBnClickedRun before any check is shown.
  const Case cases[] = {
      {"data", "", "test", nullptr},
      {"data", "train", "", nullptr},
      {"empty-data", "train", "test", nullptr},  // no documents
      {"data", "train", "train", "训练集目录和测试集目录不能相同！"},
      {"data", "train", "train/../train", "训练集目录和测试集目录不能相同！"},
      {"data", "full", "test", "训练集目录和测试集目录初始为空！"},
      {"data", "train", "data/sport2", "训练集目录和测试集目录不能位于数据集目录中！"},
  };
  for (const Case& c : cases) {
    m_script.ClearMessages();
    CDlgRss& page = *m_pRss;
    m_script.AnswerFolder(Path(c.dataset));
    ClickId(page, CDlgRss::kIdBrowseDataset);
    // An empty answer leaves the target empty, since the target pickers keep whatever they return.
    m_script.AnswerFolder(*c.train ? Path(c.train) : "");
    ClickId(page, CDlgRss::kIdBrowseTrain);
    m_script.AnswerFolder(*c.test ? Path(c.test) : "");
    ClickId(page, CDlgRss::kIdBrowseTest);
    ClickId(page, CDlgRss::kIdRun);
    const std::vector<QString> expected = c.message ? std::vector<QString>{U(c.message)} : std::vector<QString>{};
    EXPECT_EQ(m_script.MessageTexts(), expected) << c.train << " " << c.test;
    for (const uikit::MessageCall& call : m_script.Messages()) {
      EXPECT_EQ(call.pOwner, &page);
      EXPECT_EQ(call.icon, uikit::BoxIcon::None);
      // Say passes an empty caption, yet the recorded caption is the application name.
      EXPECT_EQ(call.strCaption, QApplication::applicationName());
    }
    // No case copies anything into either target.
    EXPECT_EQ(FilesIn("train"), 0);
    EXPECT_FALSE(m_dir.Exists("train/sport"));
    EXPECT_FALSE(m_dir.Exists("test/sport"));
  }
  EXPECT_FALSE(m_dir.Exists("data/sport2"));
}

TEST_F(DlgRssTest, StatusSaysOnlyWhatTheLastSplitCouldNotCopy) {
  MakeCategory("sport", 10);  // 6 to training at 0.67
  m_dir.MakeFolder("test");
  CDlgRss& page = *m_pRss;
  // The training target is missing, so every copy meant for it fails.
  ChooseFolders(page, "data", "train", "test");  // "train" does not exist
  ClickId(page, CDlgRss::kIdRun);
  // The 6 failed copies are counted in the status, while the 4 test copies succeed.
  EXPECT_EQ(Status(page), U("有6篇文档未能复制！"));
  EXPECT_EQ(FilesIn("test/sport"), 4);
  // Failed copies move the bar too, so it still reaches all 10.
  EXPECT_EQ(page.m_progress->value(), 10);

  // A later split that copies everything shows the scan's summary again.
  m_dir.MakeFolder("train2");
  m_dir.MakeFolder("test2");
  m_script.AnswerFolder(Path("train2"));
  ClickId(page, CDlgRss::kIdBrowseTrain);
  m_script.AnswerFolder(Path("test2"));
  ClickId(page, CDlgRss::kIdBrowseTest);
  ClickId(page, CDlgRss::kIdRun);
  EXPECT_EQ(Status(page), U("共1类文档,总共10篇"));
  // The field holds the same summary in GBK.
  EXPECT_EQ(page.m_strStatus, uikit::ToGbk(U("共1类文档,总共10篇")).value());
  EXPECT_EQ(FilesIn("train2/sport") + FilesIn("test2/sport"), 10);
  EXPECT_TRUE(m_script.Messages().empty());
}

TEST_F(DlgRssTest, AFolderGbkCannotWriteIsRefusedAndChangesNothingElse) {
  MakeCategory("sport", 2);
  CDlgRss& page = *m_pRss;
  ChooseFolders(page, "data", "train", "test");
  const QString hangul = QString::fromUtf8((m_dir.Folder() + "한국어").c_str());
  // A path the picker returns that GBK cannot write is refused with a message and treated as a
  // cancel.
  m_script.AnswerUnicodeFolder(hangul);
  ClickId(page, CDlgRss::kIdBrowseDataset);  // as a cancel: the dataset and its folders stay
  EXPECT_EQ(page.m_strDataset, Path("data"));
  EXPECT_EQ(page.m_strTrain, Path("train"));
  EXPECT_EQ(Status(page), U("共1类文档,总共2篇"));
  m_script.AnswerUnicodeFolder(hangul);
  ClickId(page, CDlgRss::kIdBrowseTest);  // as a cancel: no test folder
  EXPECT_TRUE(page.m_strTest.empty());
  EXPECT_TRUE(Child<QLineEdit>(page, CDlgRss::kIdTest)->text().isEmpty());
  // Each refused folder gives one message, two in all, both owned by the page.
  ASSERT_EQ(m_script.Messages().size(), 2u);
  for (const uikit::MessageCall& call : m_script.Messages()) {
    EXPECT_EQ(call.strText, U("所选目录的路径无法用GBK表示！"));
    EXPECT_EQ(call.pOwner, &page);
  }
}

TEST_F(DlgRssTest, NamesGbkCannotWriteAreLeftOutAndSaidSo) {
  MakeCategory("sport", 2);
  // A file whose name GBK cannot write is left out of the scan, so the count stays at 2 and one
  // message says so.
  m_dir.WriteFile("data/sport/\xF0\x9F\x98\x80.txt", "x");
  CDlgRss& page = *m_pRss;
  m_script.AnswerFolder(Path("data"));
  ClickId(page, CDlgRss::kIdBrowseDataset);
  EXPECT_EQ(Status(page), U("共1类文档,总共2篇"));
  EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{U("数据集中有1个文件或目录的名字无法用GBK表示，不参与划分！")});
}

// The copying runs in the click's handler: the bar is painted as it moves,
// and a click that reaches the window meanwhile is dropped, not run after.
TEST_F(DlgRssTest, TheBarMovesDuringTheCopyingAndClicksMeanwhileAreDropped) {
  // 400 documents keep the copying going long enough to see repaints during it.
  MakeCategory("sport", 400);
  m_dir.MakeFolder("train");
  m_dir.MakeFolder("test");
  CDlgRss& page = *m_pRss;
  ChooseFolders(page, "data", "train", "test");
  CPaintCounter paints;
  page.m_progress->installEventFilter(&paints);
  // The click is queued before the run starts and must not act after the run.
  uikit::QueueClick(*Child<QPushButton>(page, CDlgRss::kIdBrowseDataset));
  ClickId(page, CDlgRss::kIdRun);
  // Delivers whatever is still queued once the run has returned.
  QCoreApplication::processEvents();
  // More than 10 paints show that the bar was repainted during the copying, not only at the end.
  EXPECT_GT(paints.m_nPaints, 10);
  EXPECT_EQ(page.m_progress->value(), 400);
  EXPECT_EQ(FilesIn("train/sport") + FilesIn("test/sport"), 400);
  EXPECT_TRUE(m_script.Problems().empty());  // no folder picker opened
  // The dataset is unchanged, so the queued dataset click had no effect.
  EXPECT_EQ(page.m_strDataset, Path("data"));
}
