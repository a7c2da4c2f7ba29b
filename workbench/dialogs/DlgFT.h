#pragma once
// The texts-to-classify dialog: the folder of the documents to classify, their
// format, and whether they are a labelled test corpus (one sub-folder per
// category) or unlabelled documents lying directly in the folder, with their
// count. The main dialog reads the fields after OK.

#include <string>

#include "StepDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CDlgFT final : public CStepDialog {
 public:
  // The ids of the controls, by which the tests find them too.
  enum : int {
    kIdFolder = 1010,
    kIdBrowse = 1012,
    kIdTest = 1022,
    kIdRaw = 1026,
    kIdSegmented = 1027,
    kIdInfo = 1076,
  };

  explicit CDlgFT(QWidget* parent = nullptr);

  int m_bTest = 0;          // the documents are a labelled test corpus
  int m_nFormat = 0;        // 0 raw text "*.txt", 1 segmented text "*.seg"
  std::string m_strFolder;  // folder of the documents, ending with '/' once chosen
  int m_nMode = 2;          // 1 test documents, 2 unlabelled documents: the engine's vector mode
  int m_nClassCount = 0;    // category sub-folders found (test mode)
  int m_nDocCount = 0;      // documents found
  std::string m_strInfo;    // the count line

 protected:
  void DoDataExchange(uikit::CDataExchange& dx) override;
  // Ends with OK when documents were counted; otherwise shows "不存在原始文档！".
  void OnOK() override;

 private:
  void ResetCounts();
  void OnBrowseFolder();
  void ScanOriginalFolder();
  void OnTestCheck();
  void Recount();

  QCheckBox* m_checkTest;
  QRadioButton* m_radioRaw;
  QRadioButton* m_radioSegmented;
  QLineEdit* m_editFolder;
  QLabel* m_labelInfo;
};
