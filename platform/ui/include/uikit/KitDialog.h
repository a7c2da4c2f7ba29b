#pragma once
// The dialog framework: a modal dialog whose controls are placed in dialog
// units and exchange their values with the dialog's fields through
// DoDataExchange (see DataExchange.h).

#include <QDialog>

namespace uikit {

class CDataExchange;

class CKitDialog : public QDialog {
 public:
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

  void showEvent(QShowEvent* event) override;

 private:
  // The average character width of the dialog's font in pixels.
  int AverageCharWidth() const;

  bool m_bInitialised = false;
};

}  // namespace uikit
