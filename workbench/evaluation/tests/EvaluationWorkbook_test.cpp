// The cells of the evaluation workbook, built from a result folder's small
// files and an evaluation. check_workbook.py reads the written file with xlrd.
#include "evaluation/EvaluationWorkbook.h"

#include <gtest/gtest.h>

#include "platform/Gbk.h"
#include "testsupport/TempDir.h"

namespace {

using evaluation::WorkbookSheets;
using Rows = std::vector<std::vector<std::string>>;

// The cells of `sheet` as UTF-8, so that the expectations read as text.
Rows Utf8(const xls::Sheet& sheet) {
  // Each cell goes through the lossy GBK-to-UTF-8 conversion, so the expectations can be written
  // as UTF-8 literals.
  Rows rows;
  for (const auto& row : sheet.rows) {
    rows.emplace_back();
    for (const std::string& cell : row) rows.back().push_back(gbk::ToUtf8Lossy(cell));
  }
  return rows;
}

// Converts UTF-8 literals to GBK, the encoding of the category names the sheets are built from.
std::string G(const char* utf8) { return gbk::FromUtf8(utf8).value_or(std::string()); }

// The classes, matrix and scores mirror a three-category run with one document of 体育 assigned to
// 经济. The scores are set by hand, though: macro R 0.9 and P 0.8 need not follow from the matrix,
// and the sheets show them as given.
class EvaluationWorkbook : public ::testing::Test {
 protected:
  // A null text leaves that file unwritten.
  void WriteRunFiles(const char* fsinfo, const char* params) {
    if (fsinfo) m_dir.WriteFile("fsinfo.dat", fsinfo);
    if (params) m_dir.WriteFile("params.dat", params);
  }
  // Reads the run files again on each call, so a test that rewrites them sees the new texts.
  std::optional<std::vector<xls::Sheet>> Sheets() const {
    return WorkbookSheets(evaluation::ReadRunFiles(m_dir.Folder()), m_classes, m_matrix, m_scores);
  }
  bool Save() const {
    return evaluation::SaveWorkbook(m_dir.Folder(), evaluation::ReadRunFiles(m_dir.Folder()), m_classes, m_matrix,
                                    m_scores);
  }

  CTempDir m_dir;
  std::vector<ClassInfo> m_classes = {{G("体育"), 0}, {G("经济"), 0}, {"C", 0}};
  evaluation::ConfusionMatrix m_matrix = {{3, 1, 0}, {0, 3, 0}, {0, 0, 3}};
  std::vector<ClassScore> m_scores = {{G("体育"), 0.75, 1.0}, {G("经济"), 1.0, 0.75}, {"C", 1.0, 1.0},
                                      {evaluation::kMacroName, 0.9, 0.8}, {evaluation::kMicroName, 0.9, 0.9}};
};

}  // namespace

// The files use CR LF line ends. The reduction 95.00 is (1000 − 50) × 100 / 1000, and the macro F1
// 84.71 is 200 × 0.9 × 0.8 / 1.7.
TEST_F(EvaluationWorkbook, SheetsOfAKnnRunWithChiSquare) {
  WriteRunFiles("CHI # FSMode\r\n1000 # Old Dimensionality\r\n50 # New Dimensionality\r\n",
                "KNN # Classifier\r\n20 # Neighbor\r\n0 # Similarity\r\n");
  const auto sheets = Sheets();
  ASSERT_TRUE(sheets);
  ASSERT_EQ(sheets->size(), 3u);
  EXPECT_EQ(gbk::ToUtf8Lossy((*sheets)[0].strName), "总体");
  EXPECT_EQ(gbk::ToUtf8Lossy((*sheets)[1].strName), "类别");
  EXPECT_EQ(gbk::ToUtf8Lossy((*sheets)[2].strName), "混淆矩阵");
  EXPECT_EQ(Utf8((*sheets)[0]),
            (Rows{{"特征选择", "初始维度", "约简维度", "降维度", "分类算法", "宏平均R", "宏平均P", "宏F1值", "微平均R",
                   "微平均P", "微F1值"},
                  {"CHI", "1000", "50", "95.00", "KNN", "90.00", "80.00", "84.71", "90.00", "90.00", "90.00"}}));
  EXPECT_EQ(Utf8((*sheets)[1]), (Rows{{"体育/R", "体育/P", "经济/R", "经济/P", "C/R", "C/P"},
                                      {"75.00", "100.00", "100.00", "75.00", "100.00", "100.00"}}));
  EXPECT_EQ(Utf8((*sheets)[2]),
            (Rows{{"\\", "体育", "经济", "C"}, {"体育", "3", "1", "0"}, {"经济", "0", "3", "0"}, {"C", "0", "0", "3"}}));
}

TEST_F(EvaluationWorkbook, OddSettingsFiles) {
  struct Case {
    const char* fsinfo;
    const char* params;
    Rows::value_type firstFive;
  };
  // Every case passes both texts, so each case writes both files before reading. The −100.00 is
  // (50 − 100) × 100 / 50.
  const Case cases[] = {
      // A stale file with more new than old dimensions: a negative reduction, not a wrapped one.
      {"IG # FSMode\n50 # Old Dimensionality\n100 # New Dimensionality\n", "SVM # Classifier\n1 # Biased Hyperplane\n",
       {"IG", "50", "100", "-100.00", "SVM"}},
      // No terms at all: no reduction.
      {"RS # FSMode\n0 # Old Dimensionality\n0 # New Dimensionality\n", "SVM # Classifier\n", {"RS", "0", "0", "0.00", "SVM"}},
      // Reading stops at the first field that does not match; empty files give empty words.
      {"MI # FSMode\nmany # Old Dimensionality\n", "", {"MI", "0", "0", "0.00", ""}},
      {"", "knn # Classifier\n", {"", "0", "0", "0.00", "knn"}},
  };
  for (const Case& c : cases) {
    WriteRunFiles(c.fsinfo, c.params);
    const auto sheets = Sheets();
    ASSERT_TRUE(sheets) << c.fsinfo;
    const Rows rows = Utf8((*sheets)[0]);
    // Only the first five cells depend on the settings files: method, old and new dimensions,
    // reduction and classifier.
    EXPECT_EQ(Rows::value_type(rows[1].begin(), rows[1].begin() + 5), c.firstFive) << c.fsinfo;
  }
}

TEST_F(EvaluationWorkbook, F1IsTwoHundredTimesRecallTimesPrecisionOverTheirSum) {
  // R = 33/80 and P = 3/80 give F1 6.875: 200 R P / (P + R) comes out just
  // above it and shows 6.88, 2 R P / (R + P) * 100 just below, 6.87.
  WriteRunFiles("CHI # FSMode\n10 # Old Dimensionality\n5 # New Dimensionality\n", "KNN # Classifier\n");
  m_scores[3] = {evaluation::kMacroName, 33.0 / 80, 3.0 / 80};
  const auto sheets = Sheets();
  ASSERT_TRUE(sheets);
  // Cell [1][7] is the macro F1: the second row, after the five settings cells and macro R and P.
  EXPECT_EQ(Utf8((*sheets)[0])[1][7], "6.88");
}

TEST_F(EvaluationWorkbook, ZeroRecallAndPrecisionGiveZeroF1) {
  WriteRunFiles("CHI # FSMode\n10 # Old Dimensionality\n5 # New Dimensionality\n", "KNN # Classifier\n");
  // With both averages at zero, F1Percent takes its P + R = 0 branch, so all six average cells
  // read 0.00.
  m_scores[3] = {evaluation::kMacroName, 0.0, 0.0};
  m_scores[4] = {evaluation::kMicroName, 0.0, 0.0};
  const auto sheets = Sheets();
  ASSERT_TRUE(sheets);
  const Rows rows = Utf8((*sheets)[0]);
  EXPECT_EQ(Rows::value_type(rows[1].begin() + 5, rows[1].end()),
            (Rows::value_type{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
}

TEST_F(EvaluationWorkbook, MissingSettingsFileWritesNothing) {
  const std::string workbook = gbk::ToUtf8Lossy(evaluation::kWorkbookName);
  EXPECT_EQ(workbook, "分类评价.xls");
  // Each pass writes only one of the two files, so it covers a missing fsinfo.dat first and then a
  // missing params.dat.
  for (bool bFSInfo : {false, true}) {
    CTempDir dir;
    if (bFSInfo)
      dir.WriteFile("fsinfo.dat", "CHI # FSMode\n1 # Old Dimensionality\n1 # New Dimensionality\n");
    else
      dir.WriteFile("params.dat", "KNN # Classifier\n");
    const evaluation::RunFiles run = evaluation::ReadRunFiles(dir.Folder());
    EXPECT_FALSE(WorkbookSheets(run, m_classes, m_matrix, m_scores));
    EXPECT_FALSE(evaluation::SaveWorkbook(dir.Folder(), run, m_classes, m_matrix, m_scores));
    // Neither call may create the workbook in the fresh folder.
    EXPECT_FALSE(dir.Exists(workbook));
  }
}

TEST_F(EvaluationWorkbook, ALaterSaveRewritesTheWholeWorkbook) {
  WriteRunFiles("CHI # FSMode\n1000 # Old Dimensionality\n50 # New Dimensionality\n", "KNN # Classifier\n");
  const std::string workbook = gbk::ToUtf8Lossy(evaluation::kWorkbookName);
  // The first save has three categories and the second two. Comparing the file's bytes with those
  // of the current sheets shows that nothing of the larger first workbook remains.
  ASSERT_TRUE(Save());
  m_classes.pop_back();
  m_matrix = {{1, 0}, {0, 1}};
  m_scores = {{G("体育"), 1, 1}, {G("经济"), 1, 1}, {evaluation::kMacroName, 1, 1}, {evaluation::kMicroName, 1, 1}};
  ASSERT_TRUE(Save());
  EXPECT_EQ(m_dir.ReadFile(workbook), *xls::WorkbookBytes(*Sheets()));
}
