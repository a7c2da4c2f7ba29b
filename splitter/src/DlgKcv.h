#pragma once
// The page "K折交叉确认": a placeholder that only says "待加……".

#include "TabPage.h"

class CDlgKcv final : public CTabPage {
 public:
  explicit CDlgKcv(QWidget* parent = nullptr);
};
