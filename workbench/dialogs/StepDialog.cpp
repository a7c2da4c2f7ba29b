#include "StepDialog.h"

CStepDialog::CStepDialog(QWidget* parent) : CKitDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void CStepDialog::SetUp(QWidget* control, int nId, int x, int y, int cx, int cy) {
  if (nId != 0) control->setObjectName(QStringLiteral("id%1").arg(nId));
  Place(control, x, y, cx, cy);
}

void CStepDialog::FrameGroup(QGroupBox* box) {
  box->setStyleSheet(QStringLiteral(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 0px; margin-top: 0.5em; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px; padding: 0px 2px;"
      " background-color: palette(window); }"));
  box->lower();
}

void CStepDialog::AddOkCancel(int okX, int okY, int okCx, int okCy, int cancelX, int cancelY, int cancelCx,
                              int cancelCy) {
  auto* ok = AddControl<QPushButton>(1, "确定", okX, okY, okCx, okCy);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &CStepDialog::accept);
  auto* cancel = AddControl<QPushButton>(2, "取消", cancelX, cancelY, cancelCx, cancelCy);
  connect(cancel, &QPushButton::clicked, this, &CStepDialog::reject);
}
