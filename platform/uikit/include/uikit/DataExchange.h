#pragma once
// Data exchange between a dialog's controls and its fields. Each DDX_
// function moves one value: into the control when the exchange writes the
// fields out, into the field (parsed and checked) when it reads them in. A
// value that does not parse shows the framework's message ("请输入一个整数。",
// "请输入一个数字。", "请输入一个在 %1 和 %2 之间的整数。") owned by the
// dialog with the exclamation icon, puts the focus on
// the control and fails the exchange; the exchanges after it do nothing.

#include <QString>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QWidget;

namespace uikit {

class CKitDialog;

class CDataExchange {
 public:
  CDataExchange(CKitDialog* pDialog, bool bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDialog) {}

  // True when the controls are read into the fields.
  const bool m_bSaveAndValidate;
  CKitDialog* const m_pDlgWnd;

  // True once a value failed to parse or validate.
  bool Failed() const { return m_bFailed; }
  // True while the exchange goes on (no failure yet).
  bool Active() const { return !m_bFailed; }
  // Remembers the control of the value being exchanged, for a later failure.
  void PrepareControl(QWidget* control) { m_pLastControl = control; }
  // Shows `message` as the framework does, focuses the last control and fails.
  void Fail(const QString& message);

 private:
  bool m_bFailed = false;
  QWidget* m_pLastControl = nullptr;
};

// Text of an edit or a static as a GBK string. A text that GBK cannot hold
// leaves the field as it was.
void DDX_Text(CDataExchange& dx, QLineEdit* edit, std::string& value);
void DDX_Text(CDataExchange& dx, QLabel* label, std::string& value);
// Decimal integer ("请输入一个整数。").
void DDX_Text(CDataExchange& dx, QLineEdit* edit, int& value);
// Unsigned decimal integer ("请输入一个正整数。").
void DDX_Text(CDataExchange& dx, QLineEdit* edit, unsigned& value);
// Real shown with 6 significant digits ("请输入一个数字。").
void DDX_Text(CDataExchange& dx, QLineEdit* edit, float& value);
// Real shown with 15 significant digits ("请输入一个数字。").
void DDX_Text(CDataExchange& dx, QLineEdit* edit, double& value);
// Index of the checked radio of `group` (-1 when none is checked).
void DDX_Radio(CDataExchange& dx, const std::vector<QRadioButton*>& group, int& value);
// Check box state: 0 clear, 1 checked.
void DDX_Check(CDataExchange& dx, QCheckBox* box, int& value);
// Selected index of a combo box (-1 for none).
void DDX_CBIndex(CDataExchange& dx, QComboBox* combo, int& value);
// Position of a trackbar.
void DDX_Slider(CDataExchange& dx, QSlider* slider, int& value);
// When reading: fails with "请输入一个在 %1 和 %2 之间的整数。" unless
// min <= value <= max.
void DDV_MinMaxInt(CDataExchange& dx, int value, int min, int max);

// The parsers behind DDX_Text: the whole text must be one number, blanks
// around it allowed. Return false when it is not.
bool ParseInteger(const QString& text, int& value);
bool ParseUnsigned(const QString& text, unsigned& value);
bool ParseReal(const QString& text, double& value);

}  // namespace uikit
