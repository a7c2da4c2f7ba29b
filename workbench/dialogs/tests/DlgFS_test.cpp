/*
 * Drives the dialog that picks one of four selection methods and a target dimension, opening a
 * fresh CDlgFS for each case and working its radios, edit and buttons by id. The tests pin the
 * defaults (chi-square, 50), the radio-to-index mapping that OK copies into m_nMethod, the
 * digit-only edit, the refusal of text that is no int, and that Cancel copies nothing.
 */
#include "DlgFS.h"

#include <QPushButton>

#include "DialogTest.h"

using DlgFSTest = DialogTest;

TEST_F(DlgFSTest, OpensWithChiSquareAndFifty) {
  CDlgFS dlg;
  Open(dlg);
  EXPECT_EQ(dlg.windowTitle(), U("特征选择"));
  EXPECT_TRUE(Child<QRadioButton>(dlg, CDlgFS::kIdChiSquare)->isChecked());
  EXPECT_EQ(Child<QLineEdit>(dlg, CDlgFS::kIdDimension)->text(), QStringLiteral("50"));
  ClickId(dlg, CDlgFS::kIdOk);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_nMethod, 0);
  EXPECT_EQ(dlg.m_nDimension, 50);
}

TEST_F(DlgFSTest, ReturnsTheChosenMethodAndDimension) {
  // Pairs each radio id with the m_nMethod value OK must store, 0 to 3 in this order.
  const std::pair<int, int> cases[] = {{CDlgFS::kIdChiSquare, 0},
                                       {CDlgFS::kIdInformationGain, 1},
                                       {CDlgFS::kIdMutualInformation, 2},
                                       {CDlgFS::kIdRoughSet, 3}};
  for (auto [id, method] : cases) {
    CDlgFS dlg;
    Open(dlg);
    ClickId(dlg, id);
    // Dropping 'a' and 'x' from "2a0x0" leaves "200", the text checked next.
    Type(dlg, CDlgFS::kIdDimension, QStringLiteral("2a0x0"));  // the edit takes digits only
    EXPECT_EQ(Child<QLineEdit>(dlg, CDlgFS::kIdDimension)->text(), QStringLiteral("200"));
    ClickId(dlg, CDlgFS::kIdOk);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_nMethod, method);
    EXPECT_EQ(dlg.m_nDimension, 200);
  }
}

TEST_F(DlgFSTest, DimensionThatIsNoIntegerKeepsTheDialogOpen) {
  // The empty text and 99999999999, above the int limit of 2147483647, both fail the integer
  // check, so m_nDimension keeps its default of 50.
  for (const char* text : {"", "99999999999"}) {
    CDlgFS dlg;
    Open(dlg);
    Type(dlg, CDlgFS::kIdDimension, QString::fromLatin1(text));
    m_script.ClearMessages();
    ClickId(dlg, CDlgFS::kIdOk);
    EXPECT_EQ(m_script.MessageTexts(), std::vector<QString>{QString::fromUtf8("请输入一个整数。")}) << text;
    EXPECT_TRUE(dlg.isVisible()) << text;
    EXPECT_EQ(dlg.m_nDimension, 50) << text;
  }
}

TEST_F(DlgFSTest, ZeroIsAcceptedAndCancelKeepsTheFields) {
  CDlgFS dlg;
  Open(dlg);
  Type(dlg, CDlgFS::kIdDimension, QStringLiteral("0"));
  ClickId(dlg, CDlgFS::kIdOk);
  EXPECT_EQ(dlg.m_nDimension, 0);

  CDlgFS other;
  Open(other);
  ClickId(other, CDlgFS::kIdRoughSet);
  Type(other, CDlgFS::kIdDimension, QStringLiteral("7"));
  ClickId(other, CDlgFS::kIdCancel);
  EXPECT_EQ(other.result(), QDialog::Rejected);
  EXPECT_EQ(other.m_nMethod, 0);
  EXPECT_EQ(other.m_nDimension, 50);
}
