#pragma once
// A dialog whose client area is tiled with a picture: the tile repeats from
// the top left corner across the whole background.

#include <QPixmap>
#include <QSize>

#include "uikit/KitDialog.h"
#include "uikit/PaintedIcon.h"

namespace uikit {

class CBackgroundDialog : public CKitDialog {
 public:
  explicit CBackgroundDialog(QWidget* parent = nullptr);

  // Tiles the background with `tile`, drawn at `size` logical pixels.
  void SetBitmap(PaintFunction tile, QSize size);
  // Tiles the background with the raster `tile`.
  void SetBitmap(const QPixmap& tile);
  // The tile's width and height in logical pixels (0x0 without a tile).
  QSize BitmapSize() const { return m_tileSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QPixmap& Tile(qreal ratio);

  PaintFunction m_paintTile;
  QSize m_tileSize;
  QPixmap m_tile;  // rendered at m_tile.devicePixelRatio()
};

}  // namespace uikit
