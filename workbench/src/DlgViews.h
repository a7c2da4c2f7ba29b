#pragma once
// The views the main dialog opens once their step is done: the text
// representation and the results of test and of unlabelled documents (the
// evaluation is DlgCE.h). Each reads the engine through its parent's copying accessors.
// Their controls are not built yet: each opens as an empty window.

#include <QString>
#include <vector>

#include "engine/Records.h"
#include "uikit/KitDialog.h"

class CZarvicDlg;

// The categories, the features and one training vector.
class CDlgTP : public uikit::CKitDialog {
 public:
  explicit CDlgTP(CZarvicDlg* pParent);
  CZarvicDlg* m_pParent;
};

// The results of a labelled test corpus, by category.
class CDlgCR : public uikit::CKitDialog {
 public:
  explicit CDlgCR(CZarvicDlg* pParent);
  CZarvicDlg* m_pParent;
  std::vector<ClassInfo> m_vecClasses;
  std::vector<DocResult> m_lstResults;
};

// The results of unlabelled documents.
class CDlgCRE : public uikit::CKitDialog {
 public:
  explicit CDlgCRE(CZarvicDlg* pParent);
  CZarvicDlg* m_pParent;
  std::vector<ClassInfo> m_vecClasses;
  std::vector<DocResult> m_lstResults;
};
