#pragma once
// The dialog framework: a modal dialog whose controls are placed in dialog
// units and exchange their values with the dialog's fields through
// DoDataExchange (see DataExchange.h). Controls are made as the dialog
// templates give them, each known to tests by the object name "id" followed
// by its control id.

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QString>
#include <type_traits>

namespace uikit {

class CDataExchange;

class CKitDialog : public QDialog {
 public:
  // The ids of the OK and Cancel buttons that AddOkCancel makes.
  enum : int { kIdOk = 1, kIdCancel = 2 };

  explicit CKitDialog(QWidget* parent = nullptr);

  // Runs the dialog modally through the Prompt layer; returns
  // QDialog::Accepted or QDialog::Rejected.
  int DoModal();

  // Moves the values between the controls and the fields: with true from the
  // controls into the fields, validating them (a failure shows the
  // framework's message, puts the focus on the control and returns false);
  // with false from the fields into the controls (always true).
  bool UpdateData(bool bSaveAndValidate = true);

  // Runs OnInitDialog once; showing the dialog does it too. A test that
  // answers the dialog without showing it may call this first.
  void InitDialog();

  // OK and Cancel as the buttons, Enter and Escape ask for them: run OnOK and OnCancel.
  void accept() override;
  void reject() override;

  // Pixels of `units` horizontal or vertical dialog units of the dialog's font.
  int UnitsToPixelsX(int units) const;
  int UnitsToPixelsY(int units) const;
  // Pixels of `pixels` as measured with the 8-point dialog font the layouts
  // were drawn for (6 pixels to an average character), scaled to the
  // dialog's font, so that a column given in pixels keeps its share of a
  // dialog given in dialog units.
  int ScaledPixels(int pixels) const;

 protected:
  // Exchanges every control with its field; the default exchanges nothing.
  virtual void DoDataExchange(CDataExchange& dx);
  // Called once before the dialog first shows; the default writes the
  // fields into the controls. Returns true.
  virtual bool OnInitDialog();
  // OK: the default reads and validates the controls, then ends with Accepted.
  virtual void OnOK();
  // Cancel, Escape or the close box: the default ends with Rejected.
  virtual void OnCancel();
  // Ends the modal run with `result`.
  void EndDialog(int result);

  // Sets the client size, in dialog units, and fixes it.
  void SetDialogSize(int cx, int cy);
  // Places `control` at x,y with the size cx,cy, all in dialog units.
  void Place(QWidget* control, int x, int y, int cx, int cy) const;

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

  void showEvent(QShowEvent* event) override;

 private:
  // The average character width of the dialog's font in pixels.
  int AverageCharWidth() const;
  // Draws `box` as a plain etched frame whose top line runs through the middle
  // of its title, below the controls it frames.
  static void FrameGroup(QGroupBox* box);
  void SetUp(QWidget* control, int nId, int x, int y, int cx, int cy);

  bool m_bInitialised = false;
};

}  // namespace uikit
