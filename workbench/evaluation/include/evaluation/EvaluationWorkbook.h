#pragma once
// The evaluation workbook "分类评价.xls" of a result folder: the sheet "总体"
// (feature selection, dimensions, classifier, macro and micro averages with
// their F1), the sheet "类别" (recall and precision of every category) and
// the sheet "混淆矩阵" (the confusion matrix), every cell a text.

#include <optional>
#include <string>
#include <vector>

#include "evaluation/Evaluation.h"
#include "platform/XlsWorkbook.h"

namespace evaluation {

// The workbook's file name in the result folder (GBK): "分类评价.xls".
inline constexpr const char* kWorkbookName = "\xB7\xD6\xC0\xE0\xC6\xC0\xBC\xDB.xls";

// The texts of a result folder's "fsinfo.dat" and "params.dat" as they stood
// when a classification ran: the workbook of that run's figures describes
// the settings the run was made with, not those a later confirmation of the
// method, or another window, wrote since. A file that could not be read
// then has no text.
struct RunFiles {
  std::optional<std::string> strFSInfo;
  std::optional<std::string> strParams;
};

// Returns the texts of `resultFolder`'s "fsinfo.dat" and "params.dat", each
// CR LF read as LF; none for a file that cannot be read.
RunFiles ReadRunFiles(const std::string& resultFolder);

// Returns the three sheets for the n categories `classes`, their n x n
// `matrix` and their n + 2 `scores` (ComputeStatistics), with the method
// word and dimensions of the "fsinfo.dat" and the classifier word of the
// "params.dat" of `run`. Percentages are "%.2f" of 100 times the fraction
// and F1 "%.2f" of F1Percent; the reduction is (old - new) * 100 / old,
// negative when a stale "fsinfo.dat" has more new than old dimensions and 0
// when old is 0; an F1 with R + P = 0 is 0. Returns nullopt when `run`
// lacks either text.
std::optional<std::vector<xls::Sheet>> WorkbookSheets(const RunFiles& run, const std::vector<ClassInfo>& classes,
                                                      const ConfusionMatrix& matrix,
                                                      const std::vector<ClassScore>& scores);

// Writes the sheets of WorkbookSheets as `resultFolder` + kWorkbookName,
// replacing the whole file. Returns false, writing nothing, when `run`
// lacks the text of "fsinfo.dat" or "params.dat"; false also when the
// workbook cannot be written. A sheet keeps its first 256 columns, so
// "类别" shows the first 128 categories and "混淆矩阵" the counts of the
// first 255 assigned categories.
bool SaveWorkbook(const std::string& resultFolder, const RunFiles& run, const std::vector<ClassInfo>& classes,
                  const ConfusionMatrix& matrix, const std::vector<ClassScore>& scores);

}  // namespace evaluation
