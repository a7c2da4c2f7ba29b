#pragma once
// The feature-selection dialog: the method and the number of features to
// keep. The main dialog sets both before every run and reads them after OK;
// OK and Cancel are the framework's.

#include <vector>

#include "StepDialog.h"

class QLineEdit;
class QRadioButton;

class CDlgFS final : public CStepDialog {
 public:
  // The ids of the controls, by which the tests find them too.
  enum : int {
    kIdChiSquare = 1015,
    kIdInformationGain = 1016,
    kIdMutualInformation = 1017,
    kIdRoughSet = 1018,
    kIdDimension = 1081,
  };

  explicit CDlgFS(QWidget* parent = nullptr);

  int m_nMethod = 0;       // 0 chi-square, 1 information gain, 2 mutual information, 3 rough set
  int m_nDimension = 50;   // number of features to keep

 protected:
  // The method radios and the dimension as a decimal integer ("请输入一个整数。"
  // when it is not one); no range check.
  void DoDataExchange(uikit::CDataExchange& dx) override;

 private:
  std::vector<QRadioButton*> m_radioMethods;
  QLineEdit* m_editDimension;
};
