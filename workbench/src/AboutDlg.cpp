/*
 * Builds the about box: a fixed dialog frame, the program icon, two text labels and a default OK
 * button that accepts the dialog. Each widget is placed in dialog units through Place.
 */
#include "AboutDlg.h"

#include <QLabel>
#include <QPushButton>

#include "ZarvicArt.h"

CAboutDlg::CAboutDlg(QWidget* parent) : CKitDialog(parent) {
  setWindowTitle(QString::fromUtf8("关于 Zarvic"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  SetDialogSize(235, 55);
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("icon"));
  Place(icon, 11, 14, 24, 24);
  // The pixmap is rendered at the label's size and the screen's device pixel ratio, so the icon
  // stays sharp on high-DPI screens.
  icon->setPixmap(art::Icon(art::kProgramIcon).pixmap(icon->size(), devicePixelRatioF()));
  auto* name = new QLabel(QString::fromUtf8("Zarvic 1.0 版"), this);
  Place(name, 40, 10, 119, 10);
  auto* text = new QLabel(QString::fromUtf8("中文文本分类工作台"), this);
  Place(text, 40, 25, 119, 10);
  auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
  // The object name "id" plus the id lets code find the button with findChild, as the other
  // dialogs find their controls.
  ok->setObjectName(QStringLiteral("id%1").arg(kIdOk));
  ok->setDefault(true);
  Place(ok, 178, 7, 50, 14);
  connect(ok, &QPushButton::clicked, this, &CAboutDlg::accept);
}
