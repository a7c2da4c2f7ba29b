#pragma once
// Helpers for driving the settings dialogs headless: finding a control by its
// id, clicking and typing as a user does, and GBK paths of a test folder.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "platform/Gbk.h"
#include "uikit/GbkText.h"
#include "uikit/TestApplication.h"

// The control of `dialog` with the id `nId`; fails the test when there is none.
template <class Control>
Control* Child(QDialog& dialog, int nId) {
  auto* control = dialog.findChild<Control*>(QStringLiteral("id%1").arg(nId));
  EXPECT_NE(control, nullptr) << "no control " << nId;
  return control;
}

// Clicks `button` with the mouse: on the indicator of a check box or radio
// button, in the middle of a push button.
inline void Click(QAbstractButton* button) {
  const bool bIndicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
  const QPoint point = bIndicator ? QPoint(6, button->height() / 2) : button->rect().center();
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, point);
}

template <class Control = QAbstractButton>
void ClickId(QDialog& dialog, int nId) {
  Click(Child<Control>(dialog, nId));
}

// Replaces the text of the edit `nId` as a user types it.
inline void Type(QDialog& dialog, int nId, const QString& text) {
  QLineEdit* edit = Child<QLineEdit>(dialog, nId);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// The GBK bytes of the UTF-8 `text`.
inline std::string Gbk(const std::string& utf8) { return gbk::FromUtf8(utf8).value_or(std::string()); }

// `folder` (ending with '/') without its trailing '/', as the folder picker returns it.
inline std::string Picked(const std::string& folder) { return folder.substr(0, folder.size() - 1); }

// Shows `dialog` (which initialises it) and waits until it is on screen.
inline void Open(QDialog& dialog) {
  uikit::TestApplication();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

#include "testsupport/TempDir.h"
#include "uikit/UiScript.h"

// A test with the application, a fresh folder and a script that answers the
// message boxes and the folder picker.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() { uikit::TestApplication(); }
  // The path of `relative` (UTF-8) under the test folder, in GBK.
  std::string Path(const std::string& relative) const { return Gbk(m_dir.Folder() + relative); }

  CTempDir m_dir;
  uikit::CUiScript m_script;
};
