#pragma once
// The common ground of the workbench's settings dialogs: controls made and
// placed in dialog units as their templates give them, each known to tests
// by the object name "id" followed by its control id.

#include <QGroupBox>
#include <QPushButton>
#include <QString>
#include <type_traits>

#include "uikit/KitDialog.h"

class CStepDialog : public uikit::CKitDialog {
 public:
  explicit CStepDialog(QWidget* parent = nullptr);

 protected:
  // Makes a `Control` child showing `utf8Text`, named "id<nId>" unless nId is
  // 0, at x,y with the size cx,cy in dialog units. Group boxes go below the
  // controls they frame.
  template <class Control>
  Control* AddControl(int nId, const char* utf8Text, int x, int y, int cx, int cy) {
    auto* control = new Control(this);
    SetUp(control, nId, x, y, cx, cy);
    if constexpr (requires { control->setText(QString()); }) control->setText(QString::fromUtf8(utf8Text));
    if constexpr (requires { control->setTitle(QString()); }) control->setTitle(QString::fromUtf8(utf8Text));
    if constexpr (std::is_same_v<Control, QGroupBox>) FrameGroup(control);
    return control;
  }
  // Adds the OK button "确定" (id 1, the default button) and the Cancel button
  // "取消" (id 2) at the given places, in dialog units.
  void AddOkCancel(int okX, int okY, int okCx, int okCy, int cancelX, int cancelY, int cancelCx, int cancelCy);

 private:
  // Draws `box` as a plain etched frame whose top line runs through the middle
  // of its title, below the controls it frames.
  static void FrameGroup(QGroupBox* box);
  void SetUp(QWidget* control, int nId, int x, int y, int cx, int cy);
};
