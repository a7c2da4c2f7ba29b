#pragma once
// The page "随机子抽样": splits every category of the dataset by the chosen
// training proportion, 0.67, 0.75 or 0.80.

#include "SplitPage.h"

class QComboBox;

class CDlgRss final : public CSplitPage {
 public:
  // The id of the proportion box, by which the tests find it too.
  enum : int { kIdRatio = 1007 };

  explicit CDlgRss(QWidget* parent = nullptr);

  int m_nRatioIndex = 0;  // which proportion is chosen

 protected:
  void ResetState() override;
  void DoDataExchange(uikit::CDataExchange& dx) override;
  // Does nothing without the three folders or without documents; refuses
  // target folders that are one folder, not empty or in the dataset; then
  // splits.
  void OnBnClickedRun() override;

 private:
  // Copies every document to training or test at the chosen proportion.
  void SplitByRatio();

  QComboBox* m_comboRatio;
};
