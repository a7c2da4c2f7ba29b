/*
 * Moves values between a dialog's controls and its fields for DoDataExchange. Each DDX routine
 * returns at once when the exchange is not active. With m_bSaveAndValidate false it writes the
 * field into the control; with it true it reads the control into the field. A text that does not
 * parse leaves the field unchanged and calls Fail, which shows a message and focuses
 * m_pLastControl. Numbers are read and written with locale-free routines, and strings pass through
 * GBK.
 */
#include "uikit/DataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "uikit/GbkText.h"
#include "uikit/KitDialog.h"
#include "uikit/Prompt.h"

namespace uikit {
namespace {

// The framework's texts as a Chinese desktop shows them.
const char kParseInt[] = "请输入一个整数。";
const char kParseReal[] = "请输入一个数字。";
const char kParseUnsigned[] = "请输入一个正整数。";
// DDV_MinMaxInt fills %1 and %2 with QString::arg, minimum first.
const char kParseIntRange[] = "请输入一个在 %1 和 %2 之间的整数。";

// The blanks that the parsers' own loops skip before and after a number.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Formats as "%.*g" does in the C locale, whatever the process locale.
QString FormatReal(double value, int digits) {
  char buffer[64];
  // std::to_chars ignores the locale, so the point is always '.'; 1234567.0 with 6 digits gives
  // "1.23457e+06", as "%.6g" does.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Exchanges the text of an edit with a real value of `digits` significant digits.
template <class Real>
void ExchangeReal(CDataExchange& dx, QLineEdit* edit, Real& value, int digits) {
  if (!dx.Active()) return;
  dx.PrepareControl(edit);
  if (!dx.m_bSaveAndValidate) {
    edit->setText(FormatReal(double(value), digits));
    return;
  }
  double parsed = 0;
  if (!ParseReal(edit->text(), parsed)) {
    dx.Fail(QString::fromUtf8(kParseReal));
    return;
  }
  value = Real(parsed);
}

// Exchanges the text of an edit or a static with a GBK string.
template <class Control>
void ExchangeGbkText(CDataExchange& dx, Control* control, std::string& value) {
  if (!dx.Active()) return;
  dx.PrepareControl(control);
  if (!dx.m_bSaveAndValidate) {
    control->setText(FromGbk(value));
  } else if (auto text = ToGbk(control->text())) {
    value = *text;
  }
}

}  // namespace

void CDataExchange::Fail(const QString& message) {
  // Once m_bFailed is set, later failures show no further message.
  if (m_bFailed) return;
  m_bFailed = true;
  // The empty caption makes the box show the application's name.
  ShowMessage(m_pDlgWnd, message, QString(), BoxIcon::Exclamation);
  if (m_pLastControl) {
    m_pLastControl->setFocus();
    // The whole text is selected, so typing replaces the rejected value.
    if (auto* edit = qobject_cast<QLineEdit*>(m_pLastControl)) edit->selectAll();
  }
}

bool ParseInteger(const QString& text, int& value) {
  // Characters outside Latin-1 become '?', which no parser accepts.
  const QByteArray bytes = text.toLatin1();
  const char* p = bytes.constData();
  while (IsBlank(*p)) ++p;
  // Empty or all-blank text fails instead of reading as 0.
  if (*p == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(p, &end, 10);
  // The range check matters where long is 64 bits: "3000000000" parses as a long but exceeds
  // INT_MAX; with a 32-bit long, ERANGE catches it.
  if (end == p || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
  while (IsBlank(*end)) ++end;
  // Trailing text such as "12abc" fails.
  if (*end != '\0') return false;
  value = int(parsed);
  return true;
}

bool ParseUnsigned(const QString& text, unsigned& value) {
  const QByteArray bytes = text.toLatin1();
  const char* p = bytes.constData();
  const char* last = p + bytes.size();
  while (IsBlank(*p)) ++p;
  unsigned parsed = 0;
  // std::from_chars takes no sign for an unsigned type, so "-1" fails instead of wrapping, and a
  // value above UINT_MAX fails as out of range.
  const auto result = std::from_chars(p, last, parsed);
  if (result.ec != std::errc()) return false;
  const char* end = result.ptr;
  while (IsBlank(*end)) ++end;
  if (end != last) return false;
  value = parsed;
  return true;
}

bool ParseReal(const QString& text, double& value) {
  const QByteArray bytes = text.toLatin1();
  const char* p = bytes.constData();
  while (IsBlank(*p)) ++p;
  if (*p == '\0') return false;
  // std::from_chars rejects a leading '+', so one '+' is stepped over here, and "+-2" is refused
  // because it would otherwise read as -2.
  if (*p == '+' && *++p == '-') return false;
  const char* last = bytes.constData() + bytes.size();
  double parsed = 0;
  const auto result = std::from_chars(p, last, parsed);
  // This rejects "inf" and "nan", which std::from_chars accepts; "1e999" fails as out of range.
  if (result.ec != std::errc() || !std::isfinite(parsed)) return false;
  const char* end = result.ptr;
  while (IsBlank(*end)) ++end;
  if (end != last) return false;
  value = parsed;
  return true;
}

void DDX_Text(CDataExchange& dx, QLineEdit* edit, std::string& value) { ExchangeGbkText(dx, edit, value); }
void DDX_Text(CDataExchange& dx, QLabel* label, std::string& value) { ExchangeGbkText(dx, label, value); }

void DDX_Text(CDataExchange& dx, QLineEdit* edit, int& value) {
  if (!dx.Active()) return;
  dx.PrepareControl(edit);
  if (!dx.m_bSaveAndValidate) {
    edit->setText(QString::number(value));
  } else if (!ParseInteger(edit->text(), value)) {
    dx.Fail(QString::fromUtf8(kParseInt));
  }
}

void DDX_Text(CDataExchange& dx, QLineEdit* edit, unsigned& value) {
  if (!dx.Active()) return;
  dx.PrepareControl(edit);
  if (!dx.m_bSaveAndValidate) {
    edit->setText(QString::number(value));
  } else if (!ParseUnsigned(edit->text(), value)) {
    dx.Fail(QString::fromUtf8(kParseUnsigned));
  }
}

// Six significant digits for float and fifteen for double when a field is written into an edit.
void DDX_Text(CDataExchange& dx, QLineEdit* edit, float& value) { ExchangeReal(dx, edit, value, 6); }
void DDX_Text(CDataExchange& dx, QLineEdit* edit, double& value) { ExchangeReal(dx, edit, value, 15); }

void DDX_Radio(CDataExchange& dx, const std::vector<QRadioButton*>& group, int& value) {
  // With an empty group, `value` is left untouched.
  if (!dx.Active() || group.empty()) return;
  dx.PrepareControl(group.front());
  if (dx.m_bSaveAndValidate) {
    // Reading gives the index of the checked radio, or -1 when none is checked.
    value = -1;
    for (size_t i = 0; i < group.size(); ++i)
      if (group[i]->isChecked()) value = int(i);
    return;
  }
  // A value that is not an index of the group, such as 5 for three radios, unchecks them all.
  for (size_t i = 0; i < group.size(); ++i) {
    // Radios of one group exclude each other; clearing needs that switched off.
    group[i]->setAutoExclusive(false);
    group[i]->setChecked(int(i) == value);
    group[i]->setAutoExclusive(true);
  }
}

void DDX_Check(CDataExchange& dx, QCheckBox* box, int& value) {
  if (!dx.Active()) return;
  dx.PrepareControl(box);
  if (dx.m_bSaveAndValidate)
    value = box->isChecked() ? 1 : 0;
  else
    box->setChecked(value != 0);
}

void DDX_CBIndex(CDataExchange& dx, QComboBox* combo, int& value) {
  if (!dx.Active()) return;
  dx.PrepareControl(combo);
  if (dx.m_bSaveAndValidate)
    value = combo->currentIndex();
  else
    combo->setCurrentIndex(value);
}

void DDX_Slider(CDataExchange& dx, QSlider* slider, int& value) {
  if (!dx.Active()) return;
  dx.PrepareControl(slider);
  if (dx.m_bSaveAndValidate)
    value = slider->value();
  else
    slider->setValue(value);
}

// Only saving validates, with both bounds inclusive: with min 1 and max 10, the value 0 fails. No
// control is prepared here, so Fail focuses whatever m_pLastControl holds.
void DDV_MinMaxInt(CDataExchange& dx, int value, int min, int max) {
  if (!dx.Active() || !dx.m_bSaveAndValidate) return;
  if (value < min || value > max)
    dx.Fail(QString::fromUtf8(kParseIntRange).arg(min).arg(max));
}

}  // namespace uikit
