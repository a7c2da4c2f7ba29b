/*
 * Makes each tab page a plain child widget in an 8-point font, and lets Escape pass up to the main
 * window instead of handling it.
 */
#include "TabPage.h"

#include <QFont>
#include <QKeyEvent>

CTabPage::CTabPage(QWidget* parent) : CKitDialog(parent) {
  setWindowFlags(Qt::Widget);
  QFont pageFont = font();
  pageFont.setFamilies({QStringLiteral("MS Shell Dlg"), QStringLiteral("Microsoft Sans Serif"),
                        QStringLiteral("WenQuanYi Micro Hei")});
  pageFont.setPointSize(8);
  setFont(pageFont);
}

void CTabPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  CKitDialog::keyPressEvent(event);
}
