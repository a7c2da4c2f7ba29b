/*
 * A button that draws a picture above an elided text label. A rounded face is painted only while
 * the mouse hovers over it or while it is down or checked; in the down case the contents also
 * shift by one pixel. The picture is either a QIcon or a QImage whose key colour KeyOutColour
 * turns transparent. Enter and leave events keep the hover flag and trigger repaints. A disabled
 * button draws its picture in QIcon's Disabled mode.
 */
#include "uikit/PictureButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace uikit {

CPictureButton::CPictureButton(const QString& label, QWidget* parent) : QAbstractButton(parent) {
  setText(label);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void CPictureButton::DrawTransparent(bool bTransparent) {
  m_bTransparent = bTransparent;
  update();
}

void CPictureButton::SetBitmaps(const QIcon& icon) {
  m_picture = icon;
  update();
}

void CPictureButton::SetBitmaps(const QImage& image, QRgb transparent) {
  m_picture = QIcon(QPixmap::fromImage(KeyOutColour(image, transparent)));
  update();
}

QSize CPictureButton::sizeHint() const {
  const QFontMetrics metrics(font());
  // The width is at least 64 or the text width plus 12; the height leaves 48 pixels for the
  // picture, then the text line and 10 more.
  const int width = std::max(64, metrics.horizontalAdvance(text()) + 12);
  return {width, 48 + metrics.height() + 10};
}

void CPictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The 1.5-pixel inset keeps the one-pixel outline of the rounded face inside the widget.
  const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  if (!m_bTransparent) painter.fillRect(rect(), palette().button());

  // A checked button is drawn as pressed, just like a button that is held down.
  const bool bSunken = isDown() || isChecked();
  if (bSunken || m_bHover) {
    QPainterPath face;
    face.addRoundedRect(frame, 6, 6);
    painter.fillPath(face, bSunken ? QColor(0, 40, 90, 40) : QColor(255, 255, 255, 120));
    painter.setPen(QPen(bSunken ? QColor(40, 70, 120) : QColor(120, 150, 190), 1));
    painter.drawPath(face);
  }

  const QFontMetrics metrics(font());
  // Shifting the contents by one pixel while sunken makes the button look pushed in.
  const QPointF shift = bSunken ? QPointF(1, 1) : QPointF(0, 0);
  QRectF inner = frame.adjusted(3, 3, -3, -3).translated(shift);
  const qreal textHeight = metrics.height();
  QRectF textRect(inner.left(), inner.bottom() - textHeight, inner.width(), textHeight);
  // The picture gets whatever height is left above the text line, minus a 2-pixel gap.
  QRectF pictureArea(inner.left(), inner.top(), inner.width(), inner.height() - textHeight - 2);
  const qreal side = std::min(pictureArea.width(), pictureArea.height());
  // The picture is drawn as a centred square that fits the area, and it is skipped once the square
  // is 4 pixels or smaller.
  if (side > 4 && !m_picture.isNull()) {
    const QRectF square(pictureArea.center().x() - side / 2, pictureArea.center().y() - side / 2, side, side);
    m_picture.paint(&painter, square.toAlignedRect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  }

  painter.setPen(isEnabled() ? QColor(20, 30, 60) : palette().color(QPalette::Disabled, QPalette::WindowText));
  // Text too long for the width is cut with an ellipsis instead of overflowing into the frame.
  painter.drawText(textRect, Qt::AlignCenter, metrics.elidedText(text(), Qt::ElideRight, int(textRect.width())));

  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = frame.adjusted(2, 2, -2, -2).toRect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

void CPictureButton::enterEvent(QEnterEvent* event) {
  m_bHover = true;
  update();
  QAbstractButton::enterEvent(event);
}

void CPictureButton::leaveEvent(QEvent* event) {
  m_bHover = false;
  update();
  QAbstractButton::leaveEvent(event);
}

QImage KeyOutColour(const QImage& image, QRgb transparent) {
  QImage result = image.convertToFormat(QImage::Format_ARGB32);
  // Alpha is masked off on both sides, so only RGB is compared. Example: a key of 0xFFFF00FF
  // matches a pixel 0x80FF00FF, and that pixel becomes 0, fully transparent.
  const QRgb key = transparent & 0xFFFFFF;
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x)
      if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
  }
  return result;
}

}  // namespace uikit
