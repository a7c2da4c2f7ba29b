/*
 * Base for dialogs laid out in dialog units derived from the font. On the first show, InitDialog
 * runs OnInitDialog, which loads data into the controls through DoDataExchange. OK and Enter go
 * through accept to OnOK, which validates through the same exchange and closes only on success.
 * Cancel goes through reject to OnCancel.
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
  // False when any step of the exchange reported failure.
  return !dx.Failed();
}

void CKitDialog::InitDialog() {
  // showEvent fires on every show, and this flag limits initialisation to the first.
  if (m_bInitialised) return;
  m_bInitialised = true;
  OnInitDialog();
}

int CKitDialog::AverageCharWidth() const {
  const QFontMetrics metrics(font());
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // For an alphabet 312 pixels wide, 312 / 26 = 12, and (12 + 1) / 2 gives 6.
  return (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
}

// A dialog unit is a quarter of the font's average character width across
// and an eighth of its height down.
int CKitDialog::UnitsToPixelsX(int units) const { return units * AverageCharWidth() / 4; }

// Scales relative to an AverageCharWidth of 6: with 6 the value is unchanged, with 9 a value of 10
// becomes 15.
int CKitDialog::ScaledPixels(int pixels) const { return pixels * AverageCharWidth() / 6; }

// With a font 16 pixels high, 8 units give 16 pixels.
int CKitDialog::UnitsToPixelsY(int units) const { return units * QFontMetrics(font()).height() / 8; }

void CKitDialog::DoDataExchange(CDataExchange&) {}

bool CKitDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CKitDialog::OnOK() {
  // A failed validation leaves the dialog open.
  if (!UpdateData(true)) return;
  EndDialog(QDialog::Accepted);
}

void CKitDialog::OnCancel() { EndDialog(QDialog::Rejected); }

void CKitDialog::EndDialog(int result) { QDialog::done(result); }

void CKitDialog::SetDialogSize(int cx, int cy) { setFixedSize(UnitsToPixelsX(cx), UnitsToPixelsY(cy)); }

void CKitDialog::Place(QWidget* control, int x, int y, int cx, int cy) const {
  control->setGeometry(UnitsToPixelsX(x), UnitsToPixelsY(y), UnitsToPixelsX(cx), UnitsToPixelsY(cy));
}

void CKitDialog::SetUp(QWidget* control, int nId, int x, int y, int cx, int cy) {
  // Id 0 leaves the object name alone; id 1001 gives "id1001".
  if (nId != 0) control->setObjectName(QStringLiteral("id%1").arg(nId));
  Place(control, x, y, cx, cy);
}

void CKitDialog::FrameGroup(QGroupBox* box) {
  box->setStyleSheet(QStringLiteral(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 0px; margin-top: 0.5em; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px; padding: 0px 2px;"
      " background-color: palette(window); }"));
  // Sent behind its siblings so controls placed over the box stay visible; the title's
  // window-coloured background hides the border under it.
  box->lower();
}

void CKitDialog::AddOkCancel(int okX, int okY, int okCx, int okCy, int cancelX, int cancelY, int cancelCx,
                             int cancelCy) {
  auto* ok = AddControl<QPushButton>(kIdOk, "确定", okX, okY, okCx, okCy);
  // The default button takes Enter. Both buttons route through accept and reject, so OK runs
  // OnOK's validation.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &CKitDialog::accept);
  auto* cancel = AddControl<QPushButton>(kIdCancel, "取消", cancelX, cancelY, cancelCx, cancelCy);
  connect(cancel, &QPushButton::clicked, this, &CKitDialog::reject);
}

// Qt's own accept and reject, including Escape, reach OnOK and OnCancel through these.
void CKitDialog::accept() { OnOK(); }
void CKitDialog::reject() { OnCancel(); }

void CKitDialog::showEvent(QShowEvent* event) {
  InitDialog();
  QDialog::showEvent(event);
}

}  // namespace uikit
