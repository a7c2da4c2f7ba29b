// The drawing kits: picture button, painted icons, tiled background,
// tooltip window and busy cursor.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "uikit/AppServices.h"
#include "uikit/BackgroundDialog.h"
#include "uikit/MarkupToolTip.h"
#include "uikit/PaintedIcon.h"
#include "uikit/PictureButton.h"
#include "uikit/TestApplication.h"
#include "uikit/WaitCursor.h"

using namespace uikit;

namespace {

// The disc is inset by a quarter of the rect on each side: for 32×32 it spans 8 to 24. The centre
// is therefore red and the corners stay transparent.
void PaintRedDisc(QPainter& painter, const QRectF& rect) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 0, 0));
  painter.drawEllipse(rect.adjusted(rect.width() / 4, rect.height() / 4, -rect.width() / 4, -rect.height() / 4));
}

}  // namespace

TEST(Kits, PaintedIconIsDrawnAtTheDevicePixelRatio) {
  TestApplication();
  // At ratio 2.0 a 32×32 picture becomes a 64×64 pixmap that still reports a 32×32
  // device-independent size. Pixel (32,32) is its centre, inside the disc, and (1,1) lies outside
  // it.
  const QPixmap sharp = RenderPicture(PaintRedDisc, QSize(32, 32), 2.0);
  EXPECT_EQ(sharp.size(), QSize(64, 64));
  EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(32, 32));
  const QImage image = sharp.toImage();
  EXPECT_EQ(image.pixelColor(32, 32), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);

  // The icon paints at whatever size is asked, so the 48×48 pixmap is red at its centre (24,24).
  // In Disabled mode the same pixel must be grey, checked as equal red and green.
  const QIcon icon = MakePaintedIcon(PaintRedDisc);
  EXPECT_EQ(icon.pixmap(QSize(48, 48)).toImage().pixelColor(24, 24), QColor(255, 0, 0));
  const QColor grey = icon.pixmap(QSize(48, 48), QIcon::Disabled).toImage().pixelColor(24, 24);
  EXPECT_EQ(grey.red(), grey.green());
}

TEST(Kits, PictureButtonClicksAndKeysOutItsTransparentColour) {
  TestApplication();
  CPictureButton button(QString::fromUtf8("训练文本"));
  button.resize(90, 100);
  button.SetBitmaps(MakePaintedIcon(PaintRedDisc));
  button.DrawTransparent(true);
  button.show();
  QSignalSpy clicked(&button, &QAbstractButton::clicked);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(button.text(), QString::fromUtf8("训练文本"));
  const QImage face = button.grab().toImage();
  // On the 90×100 button the picture sits in the upper part, so (45,40) falls on the red disc; the
  // caption is kept as the button text.
  EXPECT_EQ(face.pixelColor(45, 40), QColor(255, 0, 0)) << "picture in the upper part";

  // Only the exact key colour becomes transparent. 0xFFFFFF pixels get alpha 0; 0xFFFFFE, one bit
  // off, stays opaque; other pixels keep their colour with alpha 0xFF.
  QImage raster(4, 1, QImage::Format_RGB32);
  raster.setPixel(0, 0, 0xFFFFFF);
  raster.setPixel(1, 0, 0x123456);
  raster.setPixel(2, 0, 0xFFFFFF);
  raster.setPixel(3, 0, 0xFFFFFE);
  const QImage keyed = KeyOutColour(raster, 0xFFFFFF);
  EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0);
  EXPECT_EQ(keyed.pixel(1, 0), 0xFF123456u);
  EXPECT_EQ(qAlpha(keyed.pixel(2, 0)), 0);
  EXPECT_EQ(qAlpha(keyed.pixel(3, 0)), 255);
}

TEST(Kits, BackgroundRepeatsItsTile) {
  TestApplication();
  CBackgroundDialog dialog;
  // The 20×20 tile is blue with a 4×4 green square at its top-left corner.
  dialog.SetBitmap(
      [](QPainter& painter, const QRectF& rect) {
        painter.fillRect(rect, QColor(0, 0, 255));
        painter.fillRect(QRectF(rect.topLeft(), QSizeF(4, 4)), QColor(0, 255, 0));
      },
      QSize(20, 20));
  EXPECT_EQ(dialog.BitmapSize(), QSize(20, 20));
  dialog.resize(70, 50);
  const QImage image = dialog.grab().toImage();
  // At 70×50 the tiles start at multiples of 20, so each listed point lies in a tile's green
  // square, including the cut tiles at x 60 and y 40. Point (30,30) is inside tile (20,20) but
  // outside its square, so it is blue.
  for (QPoint corner : {QPoint(1, 1), QPoint(21, 1), QPoint(41, 21), QPoint(61, 41)})
    EXPECT_EQ(image.pixelColor(corner), QColor(0, 255, 0)) << corner.x() << "," << corner.y();
  EXPECT_EQ(image.pixelColor(30, 30), QColor(0, 0, 255));
}

TEST(Kits, ToolTipShowsForItsToolAndHidesWhenTheMouseLeaves) {
  TestApplication();
  QWidget window;
  QWidget tool(&window);
  QWidget other(&window);
  window.show();
  CMarkupToolTip tip;
  tip.Create(&window);
  tip.SetColorBk(0xDFFFFF, 0xACC0C0, 0x708080);
  // ToolText returns the markup exactly as given, and an empty text for a widget with no tool.
  tip.AddTool(&tool, QString::fromUtf8("<b><al_c>标题</b><br><hr=100%><br>正文"), MakePaintedIcon(PaintRedDisc),
              QSize(32, 32));
  EXPECT_EQ(tip.ToolText(&tool), QString::fromUtf8("<b><al_c>标题</b><br><hr=100%><br>正文"));
  EXPECT_TRUE(tip.ToolText(&other).isEmpty());

  // A ToolTip help event sent straight to the tool opens the tip window that VisibleTip returns.
  // It must be wider than the 32-pixel icon and at least as tall.
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), QPoint(100, 100));
  QApplication::sendEvent(&tool, &help);
  QWidget* shown = tip.VisibleTip();
  ASSERT_NE(shown, nullptr);
  EXPECT_GT(shown->width(), 32);
  EXPECT_GE(shown->height(), 32);
  const QImage image = shown->grab().toImage();
  // (22,22) is the centre of a 32-pixel icon drawn 6 pixels in from the edge.
  EXPECT_EQ(image.pixelColor(6 + 16, 6 + 16), QColor(255, 0, 0)) << "icon at the left";
  const QColor top = image.pixelColor(shown->width() - 3, 2);
  EXPECT_GT(top.red(), 0xE0);
  EXPECT_LT(top.blue(), top.green()) << "shading starts light yellow";

  QEvent leave(QEvent::Leave);
  // Leaving the tool hides the tip, and a help event on a widget without a tool shows nothing.
  QApplication::sendEvent(&tool, &leave);
  EXPECT_EQ(tip.VisibleTip(), nullptr);
  QHelpEvent elsewhere(QEvent::ToolTip, QPoint(2, 2), QPoint(100, 100));
  QApplication::sendEvent(&other, &elsewhere);
  EXPECT_EQ(tip.VisibleTip(), nullptr);
}

TEST(Kits, WaitCursorLastsAsLongAsTheObject) {
  TestApplication();
  {
    // The wait cursor is the application's override cursor for as long as busy exists; once the
    // scope ends, no override is left.
    CWaitCursor busy;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  InitCommonControls(8, 0xFF);  // start-up services that do nothing here
  EnableControlContainer();
  SetRegistryKey(QString::fromUtf8("应用程序向导生成的本地应用程序"));
}
