#pragma once
// The common ground of the workbench's settings dialogs: a dialog window with
// a title and a close box, whose controls are made and placed in dialog units
// as their templates give them (see uikit/KitDialog.h).

#include "uikit/KitDialog.h"

class CStepDialog : public uikit::CKitDialog {
 public:
  explicit CStepDialog(QWidget* parent = nullptr);
};
