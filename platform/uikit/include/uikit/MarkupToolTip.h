#pragma once
// Tooltips with markup (see MarkupText.h) and an icon for a set of tool
// widgets: resting the mouse on a tool shows its tip near the cursor over a
// shaded background; leaving the tool, pressing a key or a mouse button, or
// ten seconds hide it.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <map>

class QWidget;

namespace uikit {

class CToolTipWindow;

class CMarkupToolTip final : public QObject {
 public:
  CMarkupToolTip();
  ~CMarkupToolTip() override;

  // Makes `parent` the window the tips belong to.
  void Create(QWidget* parent);
  // Gives `tool` the tip `markup` with `icon` drawn at `iconSize` on its left.
  void AddTool(QWidget* tool, const QString& markup, const QIcon& icon, QSize iconSize);
  // The window told about the tips (kept, nothing is sent to it).
  void SetNotify(QWidget* window) { m_pNotify = window; }
  void SetFont(const QFont& font) { m_font = font; }
  // Background: `begin` fading into `middle` towards the bottom, framed in
  // `end`; each a Windows colour value 0x00BBGGRR.
  void SetColorBk(unsigned begin, unsigned middle, unsigned end);
  // The shading effect and its granularity, and the behaviour flags, as the
  // caller chose them; the tips always shade as SetColorBk says.
  void SetEffectBk(int effect, int granularity) {
    m_nEffect = effect;
    m_nGranularity = granularity;
  }
  void SetBehaviour(unsigned flags) { m_nBehaviour = flags; }

  // Shows the tip of `tool` with its top left near `globalPos`.
  void ShowTip(QWidget* tool, const QPoint& globalPos);
  void HideTip();

  // The markup given to `tool`, empty for a widget without a tip.
  QString ToolText(QWidget* tool) const;
  // The tip window while a tip shows, else nullptr.
  QWidget* VisibleTip() const;
  QFont Font() const { return m_font; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Tool {
    QString strMarkup;
    QIcon icon;
    QSize iconSize;
  };
  std::map<QWidget*, Tool> m_tools;
  QPointer<QWidget> m_pParent;
  QPointer<QWidget> m_pNotify;
  QPointer<CToolTipWindow> m_pWindow;
  QFont m_font;
  QColor m_colours[3];
  int m_nEffect = 0;
  int m_nGranularity = 0;
  unsigned m_nBehaviour = 0;
  QTimer m_hideTimer;
};

}  // namespace uikit
