// The text-representation view on result folders written by hand and by the
// engine: the rows of the category and feature lists, the vector of a
// random training document, and damaged or missing files.
#include "DlgTP.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QHeaderView>
#include <QLabel>
#include <optional>
#include <set>

#include "DialogTest.h"
#include "uitest/LayoutCheck.h"
#include "ViewTest.h"
#include "ZarvicDlg.h"
#include "uikit/ListView.h"
#include "testsupport/FailingReads.h"

namespace {

class DlgTPTest : public DialogTest {
 protected:
  DlgTPTest() { m_parent.m_classifier.m_strResultFolder = Path("结果/"); }

  // Writes the result-folder file `name` with the UTF-8 `text` in GBK;
  // nullopt leaves the file missing.
  void WriteResultFile(const char* name, const std::optional<std::string>& text) {
    if (text) m_dir.WriteFile(std::string("结果/") + name, Gbk(*text));
  }

  static QString Label(CDlgTP& dlg) { return Child<QLabel>(dlg, CDlgTP::kIdClass)->text(); }
  static void PressRandom(CDlgTP& dlg) { ClickId(dlg, CDlgTP::kIdRandom); }

  // Expects the rows of the open view's category list, those of its feature
  // list (nullopt: the list has no columns) and whether its vector list has
  // columns; then presses 随机查看 once and expects the label `label`.
  static void ExpectListsAndLabel(CDlgTP& dlg, const Table& classRows, const std::optional<Table>& featureRows,
                                  bool bVectorColumns, const char* label) {
    EXPECT_EQ(Rows(*dlg.m_listClasses), classRows);
    if (featureRows) {
      EXPECT_EQ(Rows(*dlg.m_listFeatures), *featureRows);
    } else {
      EXPECT_EQ(dlg.m_listFeatures->GetColumnCount(), 0);
    }
    EXPECT_EQ(dlg.m_listVector->GetColumnCount(), bVectorColumns ? 2 : 0);
    PressRandom(dlg);
    EXPECT_EQ(Label(dlg), U(label));
  }

  CZarvicDlg m_parent;
};

}  // namespace

TEST_F(DlgTPTest, ListsTheCategoriesAndFeaturesAndShowsAVectorOnRequest) {
  WriteResultFile("classes.txt", "0 体育\r\n1 财经 新闻\r\n\r\n2\r\n");
  WriteResultFile("features.txt",
                  "0 足球 1.098612\r\n1 市场 0.405465\r\n\r\n2 价格\r\n3 a b 0.5\r\n4 w o r d 7.350000\r\n");
  WriteResultFile("train.dat", "3 2:0.242536 5:0.970143\r\n");
  CDlgTP dlg(&m_parent);
  Open(dlg);
  EXPECT_EQ(dlg.windowTitle(), U("文本表示"));
  EXPECT_EQ(dlg.m_strResultFolder, Path("结果/"));

  EXPECT_EQ(Headings(*dlg.m_listClasses), (Row{"ID", "类别"}));
  EXPECT_EQ(Headings(*dlg.m_listFeatures), (Row{"ID", "特征项"}));
  EXPECT_EQ(Headings(*dlg.m_listVector), (Row{"特征ID", "特征权值"}));
  EXPECT_EQ(dlg.m_listClasses->header()->sectionSize(0), dlg.ScaledPixels(50));
  EXPECT_EQ(dlg.m_listVector->header()->sectionSize(1), dlg.ScaledPixels(80));

  // Empty lines are skipped; the name is all after the first blank, the
  // term all up to the idf after the last one (a line without an idf shows
  // all after the first blank).
  EXPECT_EQ(Rows(*dlg.m_listClasses), (Table{{"0", "体育"}, {"1", "财经 新闻"}, {"2", ""}}));
  EXPECT_EQ(Rows(*dlg.m_listFeatures),
            (Table{{"0", "足球"}, {"1", "市场"}, {"2", "价格"}, {"3", "a b"}, {"4", "w o r d"}}));
  EXPECT_EQ(Rows(*dlg.m_listVector), Table{});
  EXPECT_EQ(Label(dlg), QString());

  PressRandom(dlg);
  EXPECT_EQ(Label(dlg), U("3")) << "the label as written, not the category's name";
  EXPECT_EQ(Rows(*dlg.m_listVector), (Table{{"2", "0.242536"}, {"5", "0.970143"}}));
  PressRandom(dlg);
  EXPECT_EQ(Rows(*dlg.m_listVector), (Table{{"2", "0.242536"}, {"5", "0.970143"}})) << "replaced, not appended";

  ExpectNothingClipped(dlg, "DlgTP");
  SaveShot(dlg, "DlgTP");
}

// Every press shows one vector, and every training document can come up,
// so even a short file does not leave the view empty.
TEST_F(DlgTPTest, EveryPressShowsOneOfTheTrainingVectors) {
  WriteResultFile("classes.txt", "0 a\r\n1 b\r\n2 c\r\n");
  WriteResultFile("features.txt", "0 x 0.1\r\n");
  WriteResultFile("train.dat", "1 1:1.000000\r\n\r\n2\r\n3 1:0.5\n");
  CDlgTP dlg(&m_parent);
  Open(dlg);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    PressRandom(dlg);
    const std::string label = Label(dlg).toStdString();
    seen.insert(label);
    const Table expected = label == "1"   ? Table{{"1", "1.000000"}}
                           : label == "3" ? Table{{"1", "0.5"}}
                                          : Table{};  // a label alone shows no pairs
    EXPECT_EQ(Rows(*dlg.m_listVector), expected) << label;
  }
  EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3"})) << "never the empty line";
}

// Missing, empty and damaged files: the view shows what can be read.
TEST_F(DlgTPTest, DamagedFilesShowWhatCanBeRead) {
  struct Case {
    const char* what;
    std::optional<std::string> classes, features, train;
    Table classRows;
    std::optional<Table> featureRows;  // nullopt: the list has no columns
    bool bVectorColumns;
    const char* label;  // after one press
    Table vectorRows;
  };
  const Case cases[] = {
      {"no files at all", std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, false, "", {}},
      {"classes.txt missing stops the reading there", std::nullopt, "0 x 0.1\r\n", "1 1:0.5\r\n", {},
       std::nullopt, false, "1", {}},
      {"features.txt missing", "0 a\r\n", std::nullopt, "1 1:0.5\r\n", {{"0", "a"}}, Table{}, false, "1", {}},
      {"train.dat missing", "0 a\r\n", "0 x 0.1\r\n", std::nullopt, {{"0", "a"}}, Table{{"0", "x"}}, true, "", {}},
      {"every file empty", "", "", "", {}, Table{}, true, "", {}},
      {"only empty lines", "\r\n\n", "\r\n", "\r\n\r\n", {}, Table{}, true, "", {}},
      {"lines without blanks, pairs without colons or weights", "a\r\n", "7\r\n", "2 7 8:0.5  9:\r\n",
       {{"a", ""}}, Table{{"7", ""}}, true, "2", {{"7", ""}, {"8", "0.5"}, {"9", ""}}},
      {"a line of blanks", " \r\n", "  \r\n", " \r\n", {{"", ""}}, Table{{"", ""}}, true, "", {}},
      {"bare line feeds", "0 a\n1 b\n", "0 x 0.1\n", "2 3:0.25\n", {{"0", "a"}, {"1", "b"}}, Table{{"0", "x"}},
       true, "2", {{"3", "0.25"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTempDir fresh;
    m_parent.m_classifier.m_strResultFolder = fresh.Folder();
    if (c.classes) fresh.WriteFile("classes.txt", *c.classes);
    if (c.features) fresh.WriteFile("features.txt", *c.features);
    if (c.train) fresh.WriteFile("train.dat", *c.train);
    CDlgTP dlg(&m_parent);
    Open(dlg);
    EXPECT_EQ(dlg.m_listClasses->GetColumnCount(), 2);
    ExpectListsAndLabel(dlg, c.classRows, c.featureRows, c.bVectorColumns, c.label);
    if (c.bVectorColumns) {
      EXPECT_EQ(Rows(*dlg.m_listVector), c.vectorRows);
    }
  }
}

TEST_F(DlgTPTest, BytesThatAreNotGbkShowAsReplacementCharacters) {
  m_dir.WriteFile("结果/classes.txt", "0 \xFF\xFF" "a\r\n");
  CDlgTP dlg(&m_parent);
  Open(dlg);
  EXPECT_EQ(dlg.m_listClasses->GetItemText(0, 1), QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD" "a"));
}

// A press on a file that has become empty clears the pairs and keeps the
// label of the vector shown before.
TEST_F(DlgTPTest, APressWithNothingToShowKeepsTheLabel) {
  WriteResultFile("classes.txt", "0 a\r\n");
  WriteResultFile("features.txt", "0 x 0.1\r\n");
  WriteResultFile("train.dat", "1 1:0.5\r\n");
  CDlgTP dlg(&m_parent);
  Open(dlg);
  PressRandom(dlg);
  EXPECT_EQ(Label(dlg), U("1"));
  WriteResultFile("train.dat", "");
  PressRandom(dlg);
  EXPECT_EQ(Label(dlg), U("1"));
  EXPECT_EQ(dlg.m_listVector->GetItemCount(), 0);
}

// The files the engine writes, read back as the view shows them.
TEST_F(DlgTPTest, ShowsTheFilesOfATrainingRun) {
  m_dir.WriteFile("train/体育/a.seg", Gbk("足球:2\nball:3\nteam:1\n"));
  m_dir.WriteFile("train/体育/b.seg", "ball:1\nteam:2\ngoal:1\n");
  m_dir.WriteFile("train/经济/c.seg", Gbk("市场:2\nprice:1\nbank:2\n"));
  m_dir.WriteFile("train/经济/d.seg", "bank:1\nstock:3\n");
  m_dir.MakeFolder("结果");
  CTextClassifier& engine = m_parent.m_classifier;
  engine.m_strTrainingFolder = m_dir.Folder() + "train/";
  engine.m_nTextFormat = 1;
  engine.m_nTrainingDocs = 4;
  engine.m_nClassCount = 2;
  ASSERT_NE(engine.PreprocessTraining(), 0);
  engine.BuildFeatureIndex();
  engine.m_nNewDimension = 5;
  engine.SelectFeatures();
  engine.WriteVectorFile();

  CDlgTP dlg(&m_parent);
  Open(dlg);
  ASSERT_EQ(dlg.m_listClasses->GetItemCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(dlg.m_listClasses->GetItemText(i, 0), QString::number(i));
    EXPECT_EQ(dlg.m_listClasses->GetItemText(i, 1), uikit::FromGbk(engine.m_vecClasses[size_t(i)].strName));
  }
  ASSERT_EQ(dlg.m_listFeatures->GetItemCount(), 5);
  for (int i = 0; i < 5; ++i) {
    const std::string term = uikit::ToGbk(dlg.m_listFeatures->GetItemText(i, 1)).value_or("?");
    ASSERT_EQ(engine.m_mapFeatures.count(term), 1u) << term;
    EXPECT_EQ(engine.m_mapFeatures.at(term).nIndex, uint32_t(i));
  }
  // Every vector shown is a line of "train.dat", pair by pair.
  const std::string train = "\n" + m_dir.ReadFile("结果/train.dat");
  for (int press = 0; press < 20; ++press) {
    PressRandom(dlg);
    std::string line = Label(dlg).toStdString();
    for (const auto& pair : Rows(*dlg.m_listVector)) line += " " + pair[0] + ":" + pair[1];
    EXPECT_NE(train.find("\n" + line + "\r\n"), std::string::npos) << line;
  }
}

// A pipe under the name of one of the view's files (which an ordinary open
// would wait on), or a file whose read fails partway, is a file that cannot
// be read: the view shows what it shows without that file, at once.
TEST_F(DlgTPTest, APipeOrAFileThatFailsToReadShowsAsMissing) {
  const struct {
    const char* name;
    Table classRows;
    std::optional<Table> featureRows;  // nullopt: the list has no columns
    bool bVectorColumns;
    const char* label;  // after one press
  } cases[] = {
      {"classes.txt", {}, std::nullopt, false, "1"},
      {"features.txt", {{"0", "a"}}, Table{}, false, "1"},
      {"train.dat", {{"0", "a"}}, Table{{"0", "x"}}, true, ""},
  };
  for (const bool bPipe : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(bPipe ? "a pipe as " : "a failing read of ") + c.name);
      CTempDir fresh;
      m_parent.m_classifier.m_strResultFolder = fresh.Folder();
      fresh.WriteFile("classes.txt", "0 a\r\n");
      fresh.WriteFile("features.txt", "0 x 0.1\r\n");
      fresh.WriteFile("train.dat", "1 1:0.5\r\n");
      std::optional<CFailingReads> failing;
      if (bPipe) {
        ASSERT_EQ(::unlink((fresh.Folder() + c.name).c_str()), 0);
        ASSERT_EQ(::mkfifo((fresh.Folder() + c.name).c_str(), 0600), 0);
      } else {
        failing.emplace(fresh.Folder() + c.name, 3);
      }
      CDlgTP dlg(&m_parent);
      Open(dlg);
      ExpectListsAndLabel(dlg, c.classRows, c.featureRows, c.bVectorColumns, c.label);
      if (c.bVectorColumns) {
        EXPECT_EQ(dlg.m_listVector->GetItemCount(), 0);
      }
    }
  }
  // A "train.dat" longer than a block of the reader's shows no vector when
  // its read fails after the first blocks.
  std::string train;
  while (train.size() < 100000) train += "1 1:0.5\r\n";
  m_dir.WriteFile("long/train.dat", train);
  m_parent.m_classifier.m_strResultFolder = m_dir.Folder() + "long/";
  const CFailingReads failing("long/train.dat", train.size() - 10);
  CDlgTP dlg(&m_parent);
  Open(dlg);
  for (int i = 0; i < 5; ++i) PressRandom(dlg);
  EXPECT_EQ(Label(dlg), QString());
}
