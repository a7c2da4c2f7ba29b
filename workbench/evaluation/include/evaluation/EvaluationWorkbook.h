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

// Returns the three sheets for the n categories `classes`, their n x n
// `matrix` and their n + 2 `scores` (ComputeStatistics), with the method
// word and dimensions of `resultFolder`'s "fsinfo.dat" and the classifier
// word of its "params.dat". Percentages are "%.2f" of 100 times the
// fraction and F1 "%.2f" of F1Percent; the reduction is (old - new) * 100 /
// old, negative when a stale "fsinfo.dat" has more new than old dimensions
// and 0 when old is 0; an F1 with R + P = 0 is 0. Returns nullopt when either file cannot be opened.
std::optional<std::vector<xls::Sheet>> WorkbookSheets(const std::string& resultFolder,
                                                      const std::vector<ClassInfo>& classes,
                                                      const ConfusionMatrix& matrix,
                                                      const std::vector<ClassScore>& scores);

// Writes the sheets of WorkbookSheets as `resultFolder` + kWorkbookName,
// replacing the whole file. Returns false, writing nothing, when
// "fsinfo.dat" or "params.dat" cannot be opened; false also when the
// workbook cannot be written. A sheet keeps its first 256 columns, so
// "类别" shows the first 128 categories and "混淆矩阵" the counts of the
// first 255 assigned categories.
bool SaveWorkbook(const std::string& resultFolder, const std::vector<ClassInfo>& classes,
                  const ConfusionMatrix& matrix, const std::vector<ClassScore>& scores);

}  // namespace evaluation
