#pragma once
// The results of a labelled test corpus: the category tree on the left, and
// on the right the documents that truly belong to the selected category,
// each with the category it was assigned and an icon telling right from
// wrong. The view works on copies of the category and result lists taken
// when it opens.

#include <QIcon>
#include <QString>
#include <vector>

#include "StepDialog.h"
#include "engine/Records.h"

class CZarvicDlg;
class QTreeWidget;
namespace uikit {
class CListView;
}

class CDlgCR final : public CStepDialog {
 public:
  // The ids of the controls, by which the tests find them too.
  enum : int {
    kIdClasses = 1051,
    kIdDocuments = 1052,
  };

  explicit CDlgCR(CZarvicDlg* pParent);

  CZarvicDlg* m_pParent;               // the main dialog; not owned
  std::vector<ClassInfo> m_vecClasses; // the categories; index = category index
  std::vector<DocResult> m_lstResults; // the documents in enumeration order
  QTreeWidget* m_treeClasses;
  uikit::CListView* m_listDocs;
  std::vector<QIcon> m_imageTree;      // the tree's icons: root, category
  std::vector<QIcon> m_imageDocs;      // the list's icons: wrong, right

 protected:
  bool OnInitDialog() override;

 private:
  // Sets up the icons, the columns and the tree, and shows category 0.
  void InitControls();
  // Lists the documents whose true category is `nClass`, numbered from 1.
  void ShowClass(unsigned nClass);
  // Appends one document: `bRight` when it was assigned the category shown.
  void AddResultRow(bool bRight, const QString& serial, const QString& fileName, const QString& trueName,
                    const QString& assignedName);
  // Shows the first category whose name is the text of the current tree
  // item; the root item leaves the list as it is.
  void OnTreeSelChanged();

  std::vector<QString> m_vecNames;  // the names of m_vecClasses for display
};
