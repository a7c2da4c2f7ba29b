/*
 * Builds the feature-selection form, with four method radios in one group and a digits-only
 * dimension edit, all placed in dialog units. DoDataExchange pairs the radio group with m_nMethod
 * by the radios' order in m_radioMethods, so chi-square is index 0 and rough set is index 3. It
 * pairs the edit with m_nDimension, which is how the main dialog's preset values and the edited
 * ones pass through the controls.
 */
#include "DlgFS.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "uikit/DataExchange.h"

CDlgFS::CDlgFS(QWidget* parent) : CStepDialog(parent) {
  setWindowTitle(QString::fromUtf8("特征选择"));
  SetDialogSize(197, 87);
  AddControl<QGroupBox>(0, "特征选择方法", 7, 3, 133, 46);
  m_radioMethods = {AddControl<QRadioButton>(kIdChiSquare, "卡方", 15, 14, 50, 10),
                    AddControl<QRadioButton>(kIdInformationGain, "信息增益", 71, 14, 60, 10),
                    AddControl<QRadioButton>(kIdMutualInformation, "互信息", 15, 33, 50, 10),
                    AddControl<QRadioButton>(kIdRoughSet, "基于粗糙集", 71, 33, 60, 10)};
  AddControl<QGroupBox>(0, "特征向量空间", 7, 54, 133, 27);
  AddControl<QLabel>(0, "特征维度", 16, 66, 40, 8);
  m_editDimension = AddControl<QLineEdit>(kIdDimension, "", 63, 64, 40, 12);
  // The edit takes digits only, as a number-only edit box does.
  m_editDimension->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editDimension));
  AddOkCancel(151, 20, 32, 14, 151, 52, 32, 14);
}

void CDlgFS::DoDataExchange(uikit::CDataExchange& dx) {
  uikit::DDX_Radio(dx, m_radioMethods, m_nMethod);
  uikit::DDX_Text(dx, m_editDimension, m_nDimension);
}
