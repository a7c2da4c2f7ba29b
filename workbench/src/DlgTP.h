#pragma once
// The text-representation view: what the training pipeline left in the
// result folder. The categories of "classes.txt" and the features of
// "features.txt" are listed when the view opens; "随机查看" shows the sparse
// vector of one training document of "train.dat", picked at random.

#include <QString>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "StepDialog.h"

class CZarvicDlg;
class QLabel;
namespace uikit {
class CListView;
}

class CDlgTP final : public CStepDialog {
 public:
  // The ids of the controls, by which the tests find them too.
  enum : int {
    kIdClasses = 1028,
    kIdFeatures = 1029,
    kIdVector = 1031,
    kIdClass = 1033,
    kIdRandom = 1034,
  };

  explicit CDlgTP(CZarvicDlg* pParent);

  CZarvicDlg* m_pParent;            // the main dialog; not owned
  std::string m_strResultFolder;    // the parent's result folder once the view opens
  uikit::CListView* m_listClasses;  // index and name of each category
  uikit::CListView* m_listFeatures;  // index and term of each feature
  uikit::CListView* m_listVector;    // feature number and weight of the vector shown

 protected:
  bool OnInitDialog() override;

 private:
  // Fills the category and feature lists, in file order; a file that cannot
  // be read (it cannot be opened, is no regular file, or a read fails)
  // leaves its list empty and the lists after it without columns.
  void LoadClassesAndFeatures();
  // Shows the label and the pairs of one non-empty line of "train.dat",
  // every such line equally likely.
  void OnRandomView();
  // Appends the row (`first`, `second`) to `list`.
  static void AddRow(uikit::CListView& list, const QString& first, const QString& second);
  // The two texts of a row taken from a line of a file.
  using RowTexts = std::pair<std::string, std::string> (*)(std::string_view line);
  // Appends to `list` the row `texts` takes from each non-empty line of the
  // result folder's file `name`; false, appending nothing, when the file
  // cannot be read whole.
  bool AddFileRows(uikit::CListView& list, const char* name, RowTexts texts);

  QLabel* m_labelClass;  // the label of the vector shown
  std::mt19937_64 m_random;
};
