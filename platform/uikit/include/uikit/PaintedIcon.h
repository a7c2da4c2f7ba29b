#pragma once
// Icons and pictures drawn by code: the drawing runs at the resolution of
// whatever it is painted on, so a picture stays sharp at any pixel density.

#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <functional>

class QPainter;

namespace uikit {

// Draws a picture into `rect` with `painter`.
using PaintFunction = std::function<void(QPainter& painter, const QRectF& rect)>;

// Returns an icon that draws itself with `paint` at every size asked for;
// its disabled form is drawn in grey.
QIcon MakePaintedIcon(PaintFunction paint);

// Returns `paint` rendered into a pixmap of `size` logical pixels at the
// device pixel ratio `ratio`, with a transparent background.
QPixmap RenderPicture(const PaintFunction& paint, QSize size, qreal ratio);

}  // namespace uikit
