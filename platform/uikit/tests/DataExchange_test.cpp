/*
 * Tests the exchange between dialog fields and their controls through a sample dialog holding one
 * control of each kind. They cover the number parsers, a round trip out to the controls and back,
 * and the message shown on a failed read, which CUiScript captures. Further tests cover OK staying
 * open until a read succeeds, dialog units scaling with the font, and unsigned fields. Every
 * widget test calls TestApplication first, and each CUiScript is created before the
 * UpdateData(true) whose messages it must catch.
 */
#include "uikit/DataExchange.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include "uikit/KitDialog.h"
#include "uikit/TestApplication.h"
#include "uikit/UiScript.h"

using namespace uikit;

namespace {

// A dialog with one control of every kind the exchange serves.
class CSampleDialog final : public CKitDialog {
 public:
  CSampleDialog() {
    // With m_nChoice at 1, writing out checks the second of these three radios.
    m_group = {new QRadioButton(this), new QRadioButton(this), new QRadioButton(this)};
    m_combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    // A range of 1 to 100 lets both 20 and 77 be set without being clamped.
    m_slider->setRange(1, 100);
  }
  int m_nCount = 20;
  float m_fTolerance = 0.001f;
  double m_dValue = 0.1;
  std::string m_strFolder = "\xD1\xB5\xC1\xB7/";  // 训练/
  std::string m_strInfo;
  int m_nChoice = 1;
  // The check state is held in an int, so the test expects 1 for checked and 0 for cleared.
  int m_bFlag = 1;
  int m_nIndex = 1;
  int m_nPosition = 20;
  int m_nInitCalls = 0;
  QLineEdit* m_editCount = new QLineEdit(this);
  QLineEdit* m_editTolerance = new QLineEdit(this);
  QLineEdit* m_editValue = new QLineEdit(this);
  QLineEdit* m_editFolder = new QLineEdit(this);
  QLabel* m_labelInfo = new QLabel(this);
  std::vector<QRadioButton*> m_group;
  QCheckBox* m_check = new QCheckBox(this);
  QComboBox* m_combo = new QComboBox(this);
  QSlider* m_slider = new QSlider(this);
  using CKitDialog::Place;
  using CKitDialog::SetDialogSize;

 protected:
  // The order matters: a failed step stops every later exchange, so a count or tolerance error
  // leaves the slider, which comes last, unread.
  void DoDataExchange(CDataExchange& dx) override {
    DDX_Text(dx, m_editCount, m_nCount);
    // The range check sits right after its DDX_Text, so it validates the value that was just read.
    DDV_MinMaxInt(dx, m_nCount, 1, 100);
    DDX_Text(dx, m_editTolerance, m_fTolerance);
    DDX_Text(dx, m_editValue, m_dValue);
    DDX_Text(dx, m_editFolder, m_strFolder);
    DDX_Text(dx, m_labelInfo, m_strInfo);
    DDX_Radio(dx, m_group, m_nChoice);
    DDX_Check(dx, m_check, m_bFlag);
    DDX_CBIndex(dx, m_combo, m_nIndex);
    DDX_Slider(dx, m_slider, m_nPosition);
  }
  bool OnInitDialog() override {
    ++m_nInitCalls;
    return CKitDialog::OnInitDialog();
  }
};

}  // namespace

TEST(DataExchange, ParsersAcceptOneNumberWithBlanksAroundIt) {
  struct Case {
    const char* text;
    bool bInteger;
    bool bReal;
    double value;
  };
  // The integer parser takes a sign and surrounding blanks but no decimal point or exponent.
  // 99999999999 does not fit an int, yet the real parser accepts it. inf and nan are refused by
  // both.
  const Case cases[] = {
      {"42", true, true, 42},       {" -7 ", true, true, -7},     {"+3", true, true, 3},
      {"0.001", false, true, 0.001}, {"1e-3", false, true, 0.001}, {"", false, false, 0},
      {"  ", false, false, 0},      {"12a", false, false, 0},     {"a12", false, false, 0},
      {"1 2", false, false, 0},     {"99999999999", false, true, 99999999999.0},
      {"+-1", false, false, 0},     {"inf", false, false, 0},     {"nan", false, false, 0},
  };
  for (const Case& c : cases) {
    // The -1 starting values only matter for the cases that parse; values after a failed parse are
    // not checked here.
    int integer = -1;
    double real = -1;
    EXPECT_EQ(ParseInteger(QString::fromLatin1(c.text), integer), c.bInteger) << c.text;
    EXPECT_EQ(ParseReal(QString::fromLatin1(c.text), real), c.bReal) << c.text;
    if (c.bInteger) {
      EXPECT_EQ(integer, int(c.value)) << c.text;
    }
    if (c.bReal) {
      EXPECT_DOUBLE_EQ(real, c.value) << c.text;
    }
  }
}

TEST(DataExchange, FieldsGoOutToTheControlsAndComeBack) {
  TestApplication();
  CSampleDialog dialog;
  ASSERT_TRUE(dialog.UpdateData(false));
  EXPECT_EQ(dialog.m_editCount->text(), QStringLiteral("20"));
  EXPECT_EQ(dialog.m_editTolerance->text(), QStringLiteral("0.001"));  // six significant digits
  EXPECT_EQ(dialog.m_editValue->text(), QStringLiteral("0.1"));
  EXPECT_EQ(dialog.m_editFolder->text(), QString::fromUtf8("训练/"));
  EXPECT_TRUE(dialog.m_group[1]->isChecked());
  EXPECT_TRUE(dialog.m_check->isChecked());
  EXPECT_EQ(dialog.m_combo->currentIndex(), 1);
  EXPECT_EQ(dialog.m_slider->value(), 20);

  dialog.m_editCount->setText(QStringLiteral(" 35 "));
  dialog.m_editTolerance->setText(QStringLiteral("0.5"));
  dialog.m_editFolder->setText(QString::fromUtf8("分类/"));
  dialog.m_labelInfo->setText(QString::fromUtf8("共2类"));
  dialog.m_group[2]->setChecked(true);
  dialog.m_check->setChecked(false);
  dialog.m_combo->setCurrentIndex(0);
  dialog.m_slider->setValue(77);
  // Created before the read, so a failure message would be recorded, and the empty check proves
  // that none was raised.
  CUiScript script;
  ASSERT_TRUE(dialog.UpdateData(true));
  EXPECT_TRUE(script.Messages().empty());
  EXPECT_EQ(dialog.m_nCount, 35);
  EXPECT_FLOAT_EQ(dialog.m_fTolerance, 0.5f);
  // The expected values are byte strings, so these checks compare the exact bytes that the
  // std::string fields receive.
  EXPECT_EQ(dialog.m_strFolder, "\xB7\xD6\xC0\xE0/");
  EXPECT_EQ(dialog.m_strInfo, "\xB9\xB2\x32\xC0\xE0");
  EXPECT_EQ(dialog.m_nChoice, 2);
  EXPECT_EQ(dialog.m_bFlag, 0);
  EXPECT_EQ(dialog.m_nIndex, 0);
  EXPECT_EQ(dialog.m_nPosition, 77);

  // A radio group without a checked radio reads -1; -1 written clears it.
  dialog.m_nChoice = -1;
  dialog.UpdateData(false);
  for (QRadioButton* radio : dialog.m_group) EXPECT_FALSE(radio->isChecked());
}

TEST(DataExchange, FailureShowsTheFrameworkMessageOnceAndStopsTheExchange) {
  TestApplication();
  struct Case {
    const char* count;
    const char* tolerance;
    const char* message;
  };
  const Case cases[] = {
      {"abc", "0.1", "请输入一个整数。"},
      {"0", "0.1", "请输入一个在 1 和 100 之间的整数。"},
      {"101", "0.1", "请输入一个在 1 和 100 之间的整数。"},
      {"5", "x", "请输入一个数字。"},
  };
  for (const Case& c : cases) {
    CSampleDialog dialog;
    dialog.UpdateData(false);
    dialog.m_editCount->setText(QString::fromLatin1(c.count));
    dialog.m_editTolerance->setText(QString::fromLatin1(c.tolerance));
    // 90 is never read, because the failing count or tolerance step comes before the slider;
    // m_nPosition keeps 20.
    dialog.m_slider->setValue(90);
    CUiScript script;
    EXPECT_FALSE(dialog.UpdateData(true)) << c.count;
    ASSERT_EQ(script.Messages().size(), 1u) << c.count;
    EXPECT_EQ(script.Messages()[0].strText, QString::fromUtf8(c.message));
    EXPECT_EQ(script.Messages()[0].icon, BoxIcon::Exclamation);
    EXPECT_EQ(script.Messages()[0].pOwner, &dialog);
    EXPECT_EQ(dialog.m_nPosition, 20) << "exchanges after the failure do nothing";
  }
}

TEST(DataExchange, OkStaysOpenOnAFailureAndInitRunsOnceOnShow) {
  TestApplication();
  CSampleDialog dialog;
  // The second show must not run OnInitDialog again; the first one already wrote the fields out to
  // the controls.
  dialog.show();
  dialog.show();
  EXPECT_EQ(dialog.m_nInitCalls, 1);
  EXPECT_EQ(dialog.m_editCount->text(), QStringLiteral("20"));
  CUiScript script;
  dialog.m_editCount->setText(QStringLiteral("many"));
  // OK with text that does not parse keeps the dialog open and shows exactly one message.
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(script.Messages().size(), 1u);
  dialog.m_editCount->setText(QStringLiteral("8"));
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_nCount, 8);
}

TEST(DataExchange, DialogUnitsFollowTheFont) {
  TestApplication();
  CSampleDialog dialog;
  QFont font = dialog.font();
  font.setPointSize(9);
  dialog.setFont(font);
  const int x100 = dialog.UnitsToPixelsX(100);
  const int y100 = dialog.UnitsToPixelsY(100);
  EXPECT_GT(x100, 100);
  EXPECT_GT(y100, 100);
  // Place takes dialog units, so the geometry it sets must equal each unit value converted on its
  // own axis.
  dialog.Place(dialog.m_editCount, 10, 20, 40, 8);
  EXPECT_EQ(dialog.m_editCount->geometry(),
            QRect(dialog.UnitsToPixelsX(10), dialog.UnitsToPixelsY(20), dialog.UnitsToPixelsX(40),
                  dialog.UnitsToPixelsY(8)));
  font.setPointSize(18);
  dialog.setFont(font);
  EXPECT_GT(dialog.UnitsToPixelsX(100), x100);
  dialog.SetDialogSize(200, 100);
  EXPECT_EQ(dialog.size(), QSize(dialog.UnitsToPixelsX(200), dialog.UnitsToPixelsY(100)));
}

TEST(DataExchange, UnsignedFieldsTakeOnlyDigitsThatFit) {
  struct Case {
    const char* text;
    bool bParsed;
    unsigned value;
  };
  const Case cases[] = {
      {"0", true, 0},      {" 15 ", true, 15},     {"4294967295", true, 4294967295u}, {"4294967296", false, 0},
      {"-1", false, 0},    {"+1", false, 0},       {"", false, 0},                    {"1.5", false, 0},
      {"1 2", false, 0},   {"x", false, 0},
  };
  for (const Case& c : cases) {
    // The sentinel 7 must survive each failed parse, which shows that the output is written only
    // on success.
    unsigned value = 7;
    EXPECT_EQ(ParseUnsigned(QString::fromLatin1(c.text), value), c.bParsed) << c.text;
    EXPECT_EQ(value, c.bParsed ? c.value : 7u) << c.text;
  }

  TestApplication();
  CKitDialog dialog;
  auto* edit = new QLineEdit(&dialog);
  unsigned value = 12;
  CUiScript script;
  CDataExchange out(&dialog, false);
  DDX_Text(out, edit, value);
  EXPECT_EQ(edit->text(), QStringLiteral("12"));
  // A number too large for unsigned fails the read, leaves value at 12 and shows one message.
  edit->setText(QStringLiteral("99999999999"));
  CDataExchange in(&dialog, true);
  DDX_Text(in, edit, value);
  EXPECT_TRUE(in.Failed());
  EXPECT_EQ(value, 12u);
  ASSERT_EQ(script.MessageTexts().size(), 1u);
  EXPECT_EQ(script.MessageTexts()[0], QString::fromUtf8("请输入一个正整数。"));
}
