/*
 * Wraps a caller's paint function as a QIcon by giving it a custom QIconEngine. Normal, active and
 * selected modes call the function directly on the target painter, so the icon stays vector-sharp
 * at any size. Disabled mode first renders the function into a pixmap through RenderPicture and
 * then greys it. RenderPicture makes a transparent pixmap at the device pixel ratio and hands the
 * function the rectangle in logical units.
 */
#include "uikit/PaintedIcon.h"

#include <QIconEngine>
#include <QPainter>

namespace uikit {
namespace {

class CPaintedIconEngine final : public QIconEngine {
 public:
  explicit CPaintedIconEngine(PaintFunction paint) : m_paint(std::move(paint)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    if (mode != QIcon::Disabled) {
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing);
      // The painter's state is saved and restored around the call, so render hints or pens set by
      // the function do not leak into the caller's drawing.
      m_paint(*painter, QRectF(rect));
      painter->restore();
      return;
    }
    // The ratio is taken from the target device, so the greyed pixmap has as many pixels as the
    // screen will show.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, Greyed(RenderPicture(m_paint, rect.size(), ratio)));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    QPixmap picture = RenderPicture(m_paint, size, scale);
    return mode == QIcon::Disabled ? Greyed(picture) : picture;
  }

  QIconEngine* clone() const override { return new CPaintedIconEngine(m_paint); }

 private:
  static QPixmap Greyed(const QPixmap& picture) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        // Greys are squeezed into the upper half of the range, which fades the icon. Example:
        // black gives 128 and white gives 128+127 = 255; alpha is kept.
        const int grey = 128 + qGray(line[x]) / 2;
        line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
      }
    }
    QPixmap result = QPixmap::fromImage(image);
    // The ratio is copied back because fromImage sets it to 1, and the pixmap would otherwise draw
    // at twice its logical size on a 2.0 screen.
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
  }

  PaintFunction m_paint;
};

}  // namespace

QIcon MakePaintedIcon(PaintFunction paint) { return QIcon(new CPaintedIconEngine(std::move(paint))); }

QPixmap RenderPicture(const PaintFunction& paint, QSize size, qreal ratio) {
  // Example: a 16x16 request at ratio 2.0 makes a 32x32 pixmap, while the paint function still
  // receives a 16x16 rectangle.
  QPixmap picture(size * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return picture;
}

}  // namespace uikit
