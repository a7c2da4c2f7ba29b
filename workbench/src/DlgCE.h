#pragma once
// The evaluation of a labelled test corpus: the category tree, the summary
// grid of contingency counts and the summary text for one category or for
// all, and, below the separator and shown on "选项", the confusion matrix or
// the chart of recall and precision. "保存" writes the workbook
// "分类评价.xls" into the result folder, and says so when it could not
// (without the two settings files as the classification found them, or on
// a folder that cannot take it).
// Everything is computed once, from copies taken from the main dialog when
// the dialog opens.

#include <string>
#include <vector>

#include "StepDialog.h"
#include "engine/Records.h"
#include "evaluation/Evaluation.h"
#include "evaluation/EvaluationWorkbook.h"

class CZarvicDlg;
class QPlainTextEdit;
class QTreeWidget;
namespace uikit {
class CFlexGrid;
class CLineGraph;
}  // namespace uikit

class CDlgCE final : public CStepDialog {
 public:
  // The ids of the controls, by which the tests find them too.
  enum : int {
    kIdClasses = 1051,
    kIdSave = 1053,
    kIdSummary = 1056,
    kIdSeparator = 1059,
    kIdOptions = 1067,
    kIdMatrixRadio = 1068,
    kIdChartRadio = 1069,
    kIdSummaryGrid = 1071,
    kIdMatrixGrid = 1073,
  };

  explicit CDlgCE(CZarvicDlg* pParent);
  ~CDlgCE() override;

  // Shows the counts and the text of category `nClass` in the summary grid
  // and text, or those of all categories for -1.
  void ShowSummary(int nClass);

  // The handlers: the tree's caret item changed, "选项", "保存" and the two radios.
  void OnTreeSelChanged();
  void OnOptions();
  void OnSave();
  void OnShowMatrix();
  void OnShowChart();
  // Moves the bottom edge to show the lower pane or to hide it.
  void UpdateWindowHeight();

  CZarvicDlg* m_pParent;
  QTreeWidget* m_treeClasses;
  QPlainTextEdit* m_editSummary;
  uikit::CLineGraph* m_chart;
  uikit::CFlexGrid* m_gridSummary;
  uikit::CFlexGrid* m_gridMatrix;
  int m_nCollapsedHeight = 0;
  int m_nFullHeight = 0;
  bool m_bExpanded = false;
  std::string m_strResultFolder;
  // The settings files as the classification evaluated here found them.
  evaluation::RunFiles m_runFiles;
  std::vector<DocResult> m_lstResults;
  std::vector<ClassInfo> m_vecClasses;
  // N: the documents the evaluation counts (those of the result list whose
  // true and assigned categories are in the class list).
  int32_t m_nTotalDocs = 0;
  evaluation::ConfusionMatrix m_ppMatrix;
  std::vector<ContingencyCounts> m_vecCounts;
  std::vector<ClassScore> m_vecScores;

 protected:
  bool OnInitDialog() override;

 private:
  void InitControls();
  void BuildConfusionMatrix();
  void ComputeStatistics();
  void BuildChart();
};
