#pragma once
// Checks of a window's layout as a user sees it: every control lies inside
// the window and every text fits its control. With ZARVIC_SCREENSHOTS naming
// a folder, SaveShot also saves the window there as a PNG to be looked at.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>
#include <cstdlib>

// The width a control needs to show its whole text.
inline int NeededWidth(QWidget* control) {
  if (auto* button = qobject_cast<QPushButton*>(control))
    return button->fontMetrics().horizontalAdvance(button->text()) + 4;
  if (auto* box = qobject_cast<QGroupBox*>(control)) return box->fontMetrics().horizontalAdvance(box->title()) + 8;
  if (auto* label = qobject_cast<QLabel*>(control)) return label->fontMetrics().horizontalAdvance(label->text());
  QStyle* style = control->style();
  const int advance = control->fontMetrics().horizontalAdvance(control->property("text").toString());
  if (qobject_cast<QRadioButton*>(control))
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) + advance;
  if (qobject_cast<QCheckBox*>(control))
    return style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + advance;
  return control->sizeHint().width();
}

// Every direct child of `window` lies inside it, and every button, label,
// group box and combo box is wide enough for its text.
inline void ExpectNothingClipped(QWidget& window, const char* name) {
  const QRect client = window.rect();
  for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QString what = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : control->objectName();
    EXPECT_TRUE(client.contains(control->geometry())) << name << " " << what.toStdString();
    if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control) || qobject_cast<QGroupBox*>(control) ||
        qobject_cast<QComboBox*>(control)) {
      EXPECT_LE(NeededWidth(control), control->width()) << name << " " << what.toStdString();
    }
  }
}

// Saves a picture of `window` as `name`.png in the folder ZARVIC_SCREENSHOTS
// names; does nothing without it.
inline void SaveShot(QWidget& window, const char* name) {
  const char* folder = std::getenv("ZARVIC_SCREENSHOTS");
  if (!folder || !*folder) return;
  EXPECT_TRUE(window.grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png")));
}
