/*
 * Gives every settings dialog a title bar, system menu and close button.
 */
#include "StepDialog.h"

CStepDialog::CStepDialog(QWidget* parent) : CKitDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}
