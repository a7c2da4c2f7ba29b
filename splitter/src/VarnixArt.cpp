/*
 * Paints the program icon in a square of 100 units. Two overlapping pages sit at the top, two
 * arrows fan down and out, and a blue and an orange folder sit at the bottom. PaintVarnixIcon
 * centres that square on the shorter side of the rectangle and scales it. The helpers draw in
 * those units, and VarnixIcon turns the painter function into an icon.
 */
#include "VarnixArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

const QColor kInk(52, 66, 84);
const QColor kPaper(255, 255, 255);
const QColor kBlue(47, 109, 181);
const QColor kOrange(238, 152, 40);

// A folder with its tab, in `colour`, filling `r`.
void Folder(QPainter& p, const QRectF& r, const QColor& colour) {
  QPainterPath folder;
  // The outline starts 18% down the left side, runs up and across the first 40% of the width, then
  // slopes down to 18% at half the width.
  folder.moveTo(r.left(), r.top() + r.height() * 0.18);
  folder.lineTo(r.left(), r.top());
  folder.lineTo(r.left() + r.width() * 0.4, r.top());
  folder.lineTo(r.left() + r.width() * 0.5, r.top() + r.height() * 0.18);
  folder.lineTo(r.right(), r.top() + r.height() * 0.18);
  folder.lineTo(r.bottomRight());
  folder.lineTo(r.bottomLeft());
  folder.closeSubpath();
  QLinearGradient face(r.topLeft(), r.bottomLeft());
  face.setColorAt(0, colour.lighter(125));
  face.setColorAt(1, colour.darker(110));
  p.setPen(QPen(colour.darker(150), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(face);
  p.drawPath(folder);
}

// A page with three lines of text, filling `r`.
void Page(QPainter& p, const QRectF& r) {
  p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kPaper);
  p.drawRoundedRect(r, 2, 2);
  p.setPen(QPen(QColor(178, 210, 242), 3, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 3; ++i) {
    // The lines lie 7, 13 and 19 units below the page top; the last stops 10 units from the right
    // edge instead of 5.
    const qreal y = r.top() + 7 + i * 6;
    p.drawLine(QPointF(r.left() + 5, y), QPointF(r.right() - (i == 2 ? 10 : 5), y));
  }
}

// An arrow from `from` to `to` with a filled head, in `colour`.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
  const QPointF d = to - from;
  const qreal length = std::hypot(d.x(), d.y());
  // n is u turned a quarter, used to widen the head on both sides of the shaft.
  const QPointF u = d / length;
  const QPointF n(-u.y(), u.x());
  p.setPen(QPen(colour, 5, Qt::SolidLine, Qt::RoundCap));
  // The shaft stops 9 units short of the tip so its round cap ends inside the head, which is 13
  // deep and 16 wide.
  p.drawLine(from, to - u * 9);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF{to, to - u * 13 + n * 8, to - u * 13 - n * 8});
}

}  // namespace

void PaintVarnixIcon(QPainter& p, const QRectF& rect) {
  const qreal side = std::min(rect.width(), rect.height());
  p.save();
  // Example: a 100 by 60 rectangle at the origin gives side 60, a shift to (20, 0) and a scale of
  // 0.6.
  p.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
  p.scale(side / 100.0, side / 100.0);
  // The second page is drawn last, so it lies over the first.
  Page(p, QRectF(40, 4, 26, 30));
  Page(p, QRectF(34, 9, 26, 30));
  Arrow(p, QPointF(42, 44), QPointF(25, 60), kBlue.darker(120));
  Arrow(p, QPointF(58, 44), QPointF(75, 60), kOrange.darker(115));
  Folder(p, QRectF(3, 62, 42, 34), kBlue);
  Folder(p, QRectF(55, 62, 42, 34), kOrange);
  p.restore();
}

QIcon VarnixIcon() { return uikit::MakePaintedIcon(PaintVarnixIcon); }
