/*
 * Implements the modal dialog base. DoModal hands the dialog to RunModal, and the first show runs
 * InitDialog once, which by default writes the fields into the controls. OK and Cancel go through
 * accept and reject to OnOK and OnCancel, and OnOK ends the run only when reading the controls
 * succeeds. Dialog units come from the font's average character width and height.
 */
#include "uikit/KitDialog.h"

#include <QFontMetrics>

#include "uikit/DataExchange.h"
#include "uikit/Prompt.h"

namespace uikit {

CKitDialog::CKitDialog(QWidget* parent) : QDialog(parent) {}

int CKitDialog::DoModal() { return RunModal(*this); }

bool CKitDialog::UpdateData(bool bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(dx);
  return !dx.Failed();
}

void CKitDialog::InitDialog() {
  // The guard keeps a later show from running OnInitDialog again after a test called InitDialog
  // itself.
  if (m_bInitialised) return;
  m_bInitialised = true;
  OnInitDialog();
}

int CKitDialog::AverageCharWidth() const {
  const QFontMetrics metrics(font());
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The 52 letters divided by 26 give twice the average width, and (x + 1) / 2 halves it, rounding
  // up: an advance of 312 gives 12, then 13 / 2 = 6.
  return (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
}

// A dialog unit is a quarter of the font's average character width across
// and an eighth of its height down.
int CKitDialog::UnitsToPixelsX(int units) const { return units * AverageCharWidth() / 4; }

// With an average width of 7, 120 pixels become 120 * 7 / 6 = 140.
int CKitDialog::ScaledPixels(int pixels) const { return pixels * AverageCharWidth() / 6; }

int CKitDialog::UnitsToPixelsY(int units) const { return units * QFontMetrics(font()).height() / 8; }

void CKitDialog::DoDataExchange(CDataExchange&) {}

bool CKitDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CKitDialog::OnOK() {
  // On failure the dialog stays open, and UpdateData has already shown the message and focused the
  // control.
  if (!UpdateData(true)) return;
  EndDialog(QDialog::Accepted);
}

void CKitDialog::OnCancel() { EndDialog(QDialog::Rejected); }

void CKitDialog::EndDialog(int result) { QDialog::done(result); }

void CKitDialog::SetDialogSize(int cx, int cy) { setFixedSize(UnitsToPixelsX(cx), UnitsToPixelsY(cy)); }

void CKitDialog::Place(QWidget* control, int x, int y, int cx, int cy) const {
  control->setGeometry(UnitsToPixelsX(x), UnitsToPixelsY(y), UnitsToPixelsX(cx), UnitsToPixelsY(cy));
}

void CKitDialog::accept() { OnOK(); }
void CKitDialog::reject() { OnCancel(); }

void CKitDialog::showEvent(QShowEvent* event) {
  InitDialog();
  QDialog::showEvent(event);
}

}  // namespace uikit
