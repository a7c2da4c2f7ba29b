#pragma once
// The results of a folder of unlabelled documents: every document with the
// category it was assigned, on copies of the category and result lists
// taken when the view opens.

#include <QString>
#include <vector>

#include "StepDialog.h"
#include "engine/Records.h"

class CZarvicDlg;
namespace uikit {
class CListView;
}

class CDlgCRE final : public CStepDialog {
 public:
  // The id of the document list, by which the tests find it too.
  enum : int { kIdDocuments = 1052 };

  explicit CDlgCRE(CZarvicDlg* pParent);

  CZarvicDlg* m_pParent;               // the main dialog; not owned
  std::vector<ClassInfo> m_vecClasses; // the categories; index = category index
  std::vector<DocResult> m_lstResults; // the documents in enumeration order
  uikit::CListView* m_listDocs;

 protected:
  bool OnInitDialog() override;

 private:
  // Lists every document, numbered from 1.
  void FillList();
  void AddResultRow(const QString& serial, const QString& fileName, const QString& assignedName);
};
