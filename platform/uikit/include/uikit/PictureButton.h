#pragma once
// A push button that shows a picture with its label under it. With
// transparent drawing it paints only its face over whatever lies behind it
// (the dialog's background); hovering raises a light frame, pressing sinks it.

#include <QAbstractButton>
#include <QIcon>
#include <QImage>

namespace uikit {

class CPictureButton final : public QAbstractButton {
 public:
  explicit CPictureButton(const QString& label, QWidget* parent = nullptr);

  // Paints only the face over the background behind the button (true), or
  // fills the button with the window's button colour first (false).
  void DrawTransparent(bool bTransparent);
  bool IsTransparent() const { return m_bTransparent; }

  // Sets the picture drawn by `icon` at the button's size.
  void SetBitmaps(const QIcon& icon);
  // Sets the raster `image`, every pixel of the colour `transparent` left out.
  void SetBitmaps(const QImage& image, QRgb transparent);
  const QIcon& Picture() const { return m_picture; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QIcon m_picture;
  bool m_bTransparent = false;
  bool m_bHover = false;
};

// Returns `image` with every pixel of the colour `transparent` made fully transparent.
QImage KeyOutColour(const QImage& image, QRgb transparent);

}  // namespace uikit
