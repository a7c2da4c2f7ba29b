/*
 * Shows a tip window with parsed markup text and an optional icon, painted as a gradient with a
 * thin frame. AddTool records each widget's markup and icon and installs this object as its event
 * filter. The filter turns the widget's ToolTip event into ShowTip, and a leave, button press, key
 * press or hide into HideTip. ShowTip closes any open tip first, so at most one tip window exists
 * at a time. It then builds a window from the font chosen in Create and the three current colours,
 * places it on the screen and starts a single-shot timer that hides it.
 */
#include "uikit/MarkupToolTip.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

#include "uikit/MarkupText.h"

namespace uikit {

// The window of one shown tip.
class CToolTipWindow final : public QWidget {
 public:
  // The markup is parsed once here with black as its default colour. A null icon gets a zero size,
  // so neither the constructor nor paintEvent reserves an icon column or a gap for it.
  CToolTipWindow(QWidget* parent, const QString& markup, const QIcon& icon, QSize iconSize, const QFont& font,
                 const QColor (&colours)[3])
      : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint),
        m_lines(ParseMarkup(markup, QColor(0, 0, 0))),
        m_icon(icon),
        m_iconSize(icon.isNull() ? QSize(0, 0) : iconSize),
        m_font(font) {
    for (int i = 0; i < 3; ++i) m_colours[i] = colours[i];
    // HideTip only calls close, so this attribute is what deletes the window once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    const QSize text = MarkupSize(m_lines, m_font);
    const int gap = m_iconSize.isEmpty() ? 0 : kPadding;
    // Example: with an icon of 16x16 and text of 100x30, the width is 6+16+6+100+6 = 134 and the
    // height is 6+max(30,16)+6 = 42.
    resize(kPadding + m_iconSize.width() + gap + text.width() + kPadding,
           kPadding + std::max(text.height(), m_iconSize.height()) + kPadding);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The first colour fills the upper part and fades into the second at
    // the bottom, so the text stays on a light ground; the third frames it.
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, m_colours[0]);
    shade.setColorAt(0.6, m_colours[0]);
    shade.setColorAt(1, m_colours[1]);
    painter.fillRect(rect(), shade);
    painter.setPen(m_colours[2]);
    // The half-pixel inset centres the one-pixel pen on the outermost pixels, so the whole frame
    // stays inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (!m_iconSize.isEmpty())
      m_icon.paint(&painter, QRect(QPoint(kPadding, kPadding), m_iconSize));
    // This must match the layout in the constructor, or the text would overlap the icon or run
    // past the right padding.
    const int left = kPadding + m_iconSize.width() + (m_iconSize.isEmpty() ? 0 : kPadding);
    PaintMarkup(painter, QRectF(left, kPadding, width() - left - kPadding, height() - 2 * kPadding), m_lines,
                m_font);
  }

 private:
  static constexpr int kPadding = 6;
  std::vector<MarkupLine> m_lines;
  QIcon m_icon;
  QSize m_iconSize;
  QFont m_font;
  QColor m_colours[3];
};

CMarkupToolTip::CMarkupToolTip() {
  // With all three colours equal, the tip is one flat pale fill whose frame cannot be seen, until
  // SetColorBk sets other colours.
  m_colours[0] = m_colours[1] = m_colours[2] = QColor(255, 255, 225);
  m_hideTimer.setSingleShot(true);
  // The timeout is 10000 ms; every ShowTip restarts it.
  m_hideTimer.setInterval(10000);
  connect(&m_hideTimer, &QTimer::timeout, this, &CMarkupToolTip::HideTip);
}

CMarkupToolTip::~CMarkupToolTip() { HideTip(); }

void CMarkupToolTip::Create(QWidget* parent) {
  m_pParent = parent;
  // Tips shown later use this font and parent; without a parent they use the application font.
  m_font = parent ? parent->font() : QApplication::font();
}

void CMarkupToolTip::AddTool(QWidget* tool, const QString& markup, const QIcon& icon, QSize iconSize) {
  // Adding the same widget again replaces its entry but connects the destroyed signal a second
  // time.
  m_tools[tool] = Tool{markup, icon, iconSize};
  tool->installEventFilter(this);
  // Erasing the entry on destruction keeps pointers to deleted widgets out of the map that the
  // filter and ShowTip search.
  connect(tool, &QObject::destroyed, this, [this, tool] { m_tools.erase(tool); });
}

// The first colour fills the upper 60% of the tip, the second is reached at the bottom edge, and
// the third draws the frame.
void CMarkupToolTip::SetColorBk(unsigned begin, unsigned middle, unsigned end) {
  m_colours[0] = FromColorRef(begin);
  m_colours[1] = FromColorRef(middle);
  m_colours[2] = FromColorRef(end);
}

void CMarkupToolTip::ShowTip(QWidget* tool, const QPoint& globalPos) {
  HideTip();
  auto it = m_tools.find(tool);
  // An unregistered widget shows nothing, though any earlier tip has already been hidden by then.
  if (it == m_tools.end()) return;
  m_pWindow = new CToolTipWindow(m_pParent, it->second.strMarkup, it->second.icon, it->second.iconSize, m_font,
                                 m_colours);
  // This offset places the tip just right of and below the cursor point.
  QPoint pos = globalPos + QPoint(2, 18);
  if (const QScreen* screen = tool->screen()) {
    const QRect area = screen->availableGeometry();
    // The std::max keeps the upper bound no less than the lower bound when the tip is wider than
    // the screen. Example: area.right() 1919, width 200, x 1800 → x becomes 1719.
    pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - m_pWindow->width())));
    // A tip that would pass the bottom edge is flipped to sit 4 pixels above the cursor instead.
    if (pos.y() + m_pWindow->height() > area.bottom()) pos.setY(globalPos.y() - m_pWindow->height() - 4);
  }
  m_pWindow->move(pos);
  m_pWindow->show();
  m_hideTimer.start();
}

void CMarkupToolTip::HideTip() {
  m_hideTimer.stop();
  if (m_pWindow) m_pWindow->close();
  m_pWindow = nullptr;
}

QString CMarkupToolTip::ToolText(QWidget* tool) const {
  auto it = m_tools.find(tool);
  return it == m_tools.end() ? QString() : it->second.strMarkup;
}

QWidget* CMarkupToolTip::VisibleTip() const { return m_pWindow && m_pWindow->isVisible() ? m_pWindow.data() : nullptr; }

bool CMarkupToolTip::eventFilter(QObject* watched, QEvent* event) {
  auto* tool = qobject_cast<QWidget*>(watched);
  if (tool && m_tools.count(tool)) {
    switch (event->type()) {
      case QEvent::ToolTip:
        // Returning true consumes the event, so Qt's own tooltip for the widget never appears.
        ShowTip(tool, static_cast<QHelpEvent*>(event)->globalPos());
        return true;
      case QEvent::Leave:
      case QEvent::MouseButtonPress:
      case QEvent::KeyPress:
      case QEvent::Hide:
        HideTip();
        // These events are still passed on to the widget; the filter only hides the tip on them.
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace uikit
