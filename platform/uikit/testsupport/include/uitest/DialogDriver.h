#pragma once
// Helpers for driving dialogs headless as a user does: finding a control by
// its id, clicking, typing, showing a window, answering a real modal window,
// comparing window icons.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "uikit/TestApplication.h"

// The control of `window` with the id `nId`; fails the test when there is none.
template <class Control>
Control* Child(QWidget& window, int nId) {
  auto* control = window.findChild<Control*>(QStringLiteral("id%1").arg(nId));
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
void ClickId(QWidget& window, int nId) {
  Click(Child<Control>(window, nId));
}

// Replaces the text of the edit `nId` as a user types it.
inline void Type(QWidget& window, int nId, const QString& text) {
  QLineEdit* edit = Child<QLineEdit>(window, nId);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Shows `window` (which initialises a dialog) and waits until it is on screen.
inline void Open(QWidget& window) {
  uikit::TestApplication();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Runs `answer` on the modal window, a `Widget`, that the next round of the
// event loop shows (a real message box or folder picker, say).
template <class Widget, class Answer>
void AnswerNextModal(Answer answer) {
  QTimer::singleShot(0, [answer] {
    auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget());
    ASSERT_NE(widget, nullptr);
    answer(*widget);
  });
}

// True when the icon `shown` draws as `expected` at the size of a title
// bar's icon; a missing icon is never the expected one.
inline bool SameIcon(const QIcon& shown, const QIcon& expected) {
  const QSize size(32, 32);
  return !shown.isNull() && shown.pixmap(size).toImage() == expected.pixmap(size).toImage();
}
