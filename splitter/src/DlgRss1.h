#pragma once
// The page "随机子抽样2": copies a fixed number of documents of every
// category to training and another to test.

#include "SplitPage.h"

class CDlgRss1 final : public CSplitPage {
 public:
  // The ids of the controls, by which the tests find them too.
  enum : int {
    kIdTrainPerClass = 1011,
    kIdTestPerClass = 1012,
  };

  explicit CDlgRss1(QWidget* parent = nullptr);

  unsigned m_nTrainPerClass = 0;  // documents per category for training
  unsigned m_nTestPerClass = 0;   // documents per category for test

 protected:
  void ResetState() override;
  void DoDataExchange(uikit::CDataExchange& dx) override;
  // Reads the numbers (a number that is not one stops here, after the
  // framework's message); does nothing without the three folders, without
  // documents or with a number of 0; refuses target folders that are one
  // folder, not empty or in the dataset; then splits.
  void OnBnClickedRun() override;

 private:
  QLineEdit* m_editTrainPerClass;
  QLineEdit* m_editTestPerClass;
};
