/*
 * Turns a run's two settings texts and an evaluation into three text-only sheets and writes them
 * as one workbook. WorkbookSheets parses the texts from ReadRunFiles into RunSettings, then builds
 * the overview, category and matrix sheets in that order. SaveWorkbook writes those sheets, or
 * writes nothing when a text is missing.
 */
#include "evaluation/EvaluationWorkbook.h"

#include <cstdio>

#include "engine/ResultFiles.h"
#include "platform/TextFile.h"

namespace evaluation {

namespace {

// Sheet names and column headers (GBK).
constexpr const char* kOverviewSheet = "\xD7\xDC\xCC\xE5";                  // 总体
constexpr const char* kCategorySheet = "\xC0\xE0\xB1\xF0";                  // 类别
constexpr const char* kMatrixSheet = "\xBB\xEC\xCF\xFD\xBE\xD8\xD5\xF3";    // 混淆矩阵
const std::vector<std::string> kOverviewHeaders = {
    "\xCC\xD8\xD5\xF7\xD1\xA1\xD4\xF1",  // 特征选择
    "\xB3\xF5\xCA\xBC\xCE\xAC\xB6\xC8",  // 初始维度
    "\xD4\xBC\xBC\xF2\xCE\xAC\xB6\xC8",  // 约简维度
    "\xBD\xB5\xCE\xAC\xB6\xC8",          // 降维度
    "\xB7\xD6\xC0\xE0\xCB\xE3\xB7\xA8",  // 分类算法
    "\xBA\xEA\xC6\xBD\xBE\xF9R",         // 宏平均R
    "\xBA\xEA\xC6\xBD\xBE\xF9P",         // 宏平均P
    "\xBA\xEA" "F1\xD6\xB5",             // 宏F1值
    "\xCE\xA2\xC6\xBD\xBE\xF9R",         // 微平均R
    "\xCE\xA2\xC6\xBD\xBE\xF9P",         // 微平均P
    "\xCE\xA2" "F1\xD6\xB5",             // 微F1值
};

std::string Fixed2(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return buf;
}

// Taking int64 lets both the uint32 dimensions and the int32 matrix counts print without wrapping.
std::string Decimal(int64_t value) { return std::to_string(value); }

// What the two small files of the result folder said when the run was made.
struct RunSettings {
  std::string strMethod;
  uint32_t nOldDimension = 0;
  uint32_t nNewDimension = 0;
  std::string strClassifier;
};

// Fails only when a text is absent. Fields the parsers cannot read keep their defaults, so the
// tests see an empty classifier word for an empty params text and zero dimensions after an
// unreadable old dimension.
bool ParseRunSettings(const RunFiles& run, RunSettings& settings) {
  if (!run.strFSInfo || !run.strParams) return false;
  result_files::ParseFSInfoFields(*run.strFSInfo, settings.strMethod, settings.nOldDimension, settings.nNewDimension);
  result_files::ClassifierParams params;
  bool bWordRead = false;
  result_files::ParseClassifierParams(*run.strParams, params, bWordRead);
  if (bWordRead) settings.strClassifier = params.strClassifier;
  return true;
}

// The text of the file `path`, none when it cannot be read.
std::optional<std::string> FileText(const std::string& path) {
  std::string text;
  if (!ReadTextFile(path, text)) return std::nullopt;
  return text;
}

// The share of the old dimensions that selection removed, in percent; the
// difference is signed, so a stale file with new > old gives a negative share.
double Reduction(uint32_t nOld, uint32_t nNew) {
  // The subtraction runs in int64, so 50 old and 100 new give −100.00 instead of a wrapped
  // unsigned value; 1000 and 50 give 95.00.
  if (nOld == 0) return 0.0;
  return static_cast<double>(int64_t{nOld} - int64_t{nNew}) * 100.0 / static_cast<double>(nOld);
}

// Appends recall, precision and F1 in the order of the overview headers.
void AppendAverage(std::vector<std::string>& row, const ClassScore& average) {
  row.push_back(Fixed2(average.dRecall * 100.0));
  row.push_back(Fixed2(average.dPrecision * 100.0));
  row.push_back(Fixed2(F1Percent(average)));
}

// Needs n + 2 scores: scores[n] is the macro average and scores[n + 1] the micro average, which
// fills the eleven cells under the eleven headers.
xls::Sheet OverviewSheet(const RunSettings& settings, const std::vector<ClassScore>& scores, size_t n) {
  std::vector<std::string> row = {settings.strMethod, Decimal(settings.nOldDimension), Decimal(settings.nNewDimension),
                                  Fixed2(Reduction(settings.nOldDimension, settings.nNewDimension)),
                                  settings.strClassifier};
  AppendAverage(row, scores[n]);
  AppendAverage(row, scores[n + 1]);
  return {kOverviewSheet, {kOverviewHeaders, row}};
}

// Two columns per category, recall then precision in percent; the averages at the end of scores
// are not shown here.
xls::Sheet CategorySheet(const std::vector<ClassInfo>& classes, const std::vector<ClassScore>& scores) {
  std::vector<std::string> header, row;
  for (size_t i = 0; i < classes.size(); ++i) {
    header.push_back(classes[i].strName + "/R");
    header.push_back(classes[i].strName + "/P");
    row.push_back(Fixed2(scores[i].dRecall * 100.0));
    row.push_back(Fixed2(scores[i].dPrecision * 100.0));
  }
  return {kCategorySheet, {header, row}};
}

// The first row names the assigned categories and each later row starts with the name of a true
// category. Each row has as many counts as its matrix row, so the matrix needs one row per class.
xls::Sheet MatrixSheet(const std::vector<ClassInfo>& classes, const ConfusionMatrix& matrix) {
  xls::Sheet sheet{kMatrixSheet, {{"\\"}}};
  for (const ClassInfo& info : classes) sheet.rows[0].push_back(info.strName);
  for (size_t r = 0; r < classes.size(); ++r) {
    std::vector<std::string> row = {classes[r].strName};
    for (int32_t count : matrix[r]) row.push_back(Decimal(count));
    sheet.rows.push_back(std::move(row));
  }
  return sheet;
}

}  // namespace

RunFiles ReadRunFiles(const std::string& resultFolder) {
  // The folder text is joined directly to the file names, so it must end with its separator.
  return {FileText(resultFolder + "fsinfo.dat"), FileText(resultFolder + "params.dat")};
}

std::optional<std::vector<xls::Sheet>> WorkbookSheets(const RunFiles& run, const std::vector<ClassInfo>& classes,
                                                      const ConfusionMatrix& matrix,
                                                      const std::vector<ClassScore>& scores) {
  RunSettings settings;
  if (!ParseRunSettings(run, settings)) return std::nullopt;
  return std::vector<xls::Sheet>{OverviewSheet(settings, scores, classes.size()), CategorySheet(classes, scores),
                                 MatrixSheet(classes, matrix)};
}

bool SaveWorkbook(const std::string& resultFolder, const RunFiles& run, const std::vector<ClassInfo>& classes,
                  const ConfusionMatrix& matrix, const std::vector<ClassScore>& scores) {
  const auto sheets = WorkbookSheets(run, classes, matrix, scores);
  // The && skips writing when the sheets are nullopt, so a missing settings text leaves any
  // earlier workbook file as it was.
  return sheets && xls::WriteWorkbook(resultFolder + kWorkbookName, *sheets);
}

}  // namespace evaluation
