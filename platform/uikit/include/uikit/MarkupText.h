#pragma once
// The markup of the tooltips: "<b>" ... "</b>" bold, "<ct=0xBBGGRR>" ...
// "</ct>" text colour (a Windows colour value: red in the low byte; "</ct>"
// returns to the default colour),
// "<al_c>" centres the rest of its line, "<br>" breaks the line and
// "<hr=N%>" draws a rule across N percent of the width in the current colour.
// Other tags are left out; bold and colour carry over line breaks.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

class QPainter;

namespace uikit {

struct MarkupRun {
  QString strText;
  bool bBold = false;
  QColor color;
};

struct MarkupLine {
  bool bRule = false;         // a rule instead of text
  int nRulePercent = 100;     // width of the rule in percent
  QColor ruleColor;
  bool bCentred = false;      // text line centred
  std::vector<MarkupRun> runs;
};

// Returns the lines of `markup`; text without a colour tag takes `textColor`.
std::vector<MarkupLine> ParseMarkup(const QString& markup, const QColor& textColor);

// Returns the colour of a Windows colour value 0x00BBGGRR.
QColor FromColorRef(unsigned colorRef);

// Size of `lines` laid out in `font`, one line under the other.
QSize MarkupSize(const std::vector<MarkupLine>& lines, const QFont& font);

// Draws `lines` into `rect` in `font`.
void PaintMarkup(QPainter& painter, const QRectF& rect, const std::vector<MarkupLine>& lines, const QFont& font);

}  // namespace uikit
