/*
 * Tiles a picture over the whole dialog. The picture is either a pixmap used as given, or a paint
 * function that Tile renders at the painting device's pixel ratio and keeps until that ratio
 * changes. Without a tile the dialog paints as CKitDialog does.
 */
#include "uikit/BackgroundDialog.h"

#include <QPainter>

namespace uikit {

CBackgroundDialog::CBackgroundDialog(QWidget* parent) : CKitDialog(parent) {}

void CBackgroundDialog::SetBitmap(PaintFunction tile, QSize size) {
  m_paintTile = std::move(tile);
  m_tileSize = size;
  // Dropping the cached pixmap makes the next paint render the new function.
  m_tile = QPixmap();
  update();
}

void CBackgroundDialog::SetBitmap(const QPixmap& tile) {
  // Without a function, Tile returns this pixmap as given, whatever the ratio.
  m_paintTile = nullptr;
  m_tile = tile;
  m_tileSize = tile.deviceIndependentSize().toSize();
  update();
}

const QPixmap& CBackgroundDialog::Tile(qreal ratio) {
  if (m_paintTile && (m_tile.isNull() || m_tile.devicePixelRatio() != ratio))
    m_tile = RenderPicture(m_paintTile, m_tileSize, ratio);
  return m_tile;
}

void CBackgroundDialog::paintEvent(QPaintEvent* event) {
  const QPixmap& tile = Tile(devicePixelRatioF());
  if (tile.isNull()) {
    CKitDialog::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.drawTiledPixmap(rect(), tile);
}

}  // namespace uikit
