#pragma once
// The training-text dialog: the training corpus folder, the format of its
// documents and the result folder (proposed as the folder "model" beside the
// training folder, created on OK), with the counts of categories and
// documents; or, instead, the folder of an existing classifier to load. The
// main dialog reads the fields after OK.

#include <string>

#include "StepDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CDlgTT final : public CStepDialog {
 public:
  // The ids of the controls, by which the tests find them too.
  enum : int {
    kIdTrainingFolder = 1010,
    kIdResultFolder = 1011,
    kIdBrowseTraining = 1012,
    kIdBrowseResult = 1013,
    kIdModelFolder = 1014,
    kIdReadClassifier = 1022,
    kIdBrowseModel = 1024,
    kIdRaw = 1026,
    kIdSegmented = 1027,
    kIdInfo = 1076,
  };

  explicit CDlgTT(QWidget* parent = nullptr);

  std::string m_strTrainingFolder;  // training corpus folder, ending with '/' once chosen
  std::string m_strResultFolder;    // result folder, ending with '/'
  int m_nFormat = 0;                // 0 raw text "*.txt", 1 segmented text "*.seg"
  std::string m_strInfo;            // the count line
  int m_bReadClassifier = 0;        // load an existing classifier instead of training
  bool m_bModelChosen = false;      // a model folder was chosen
  std::string m_strModelFolder;     // folder of the existing classifier, ending with '/'
  int m_nClassCount = 0;            // category sub-folders of the training folder
  int m_nDocCount = 0;              // training documents of the chosen format in them

 protected:
  void DoDataExchange(uikit::CDataExchange& dx) override;
  // Refuses without a model folder (existing classifier) or without training
  // documents (new corpus), each with its message; otherwise creates the
  // result folder (one level) and ends with OK.
  void OnOK() override;

 private:
  void ResetCounts();
  void OnBrowseTrainingFolder();
  void ScanTrainingFolder();
  void OnBrowseResultFolder();
  void OnBrowseModelFolder();
  void OnReadClassifier();
  void OnFormatChange();

  QRadioButton* m_radioRaw;
  QRadioButton* m_radioSegmented;
  QLineEdit* m_editTraining;
  QPushButton* m_btnTraining;
  QLabel* m_labelInfo;
  QLineEdit* m_editResult;
  QPushButton* m_btnResult;
  QCheckBox* m_checkReadClassifier;
  QLineEdit* m_editModel;
  QPushButton* m_btnModel;
};
