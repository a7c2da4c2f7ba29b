/*
 * Parses a small tag markup into lines of styled text runs and rule lines, then measures and
 * paints them. Tags are b and /b for bold, ct=number and /ct for colour, al_c to centre the
 * current line, br for a new line, and hr=percent for a rule. Other tags are dropped. MarkupSize
 * and PaintMarkup share RunsWidth and LineHeight, so the measured size matches what is painted.
 */
#include "uikit/MarkupText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <vector>

namespace uikit {
namespace {

const qreal kRuleHeight = 7;  // a rule line: 3 above, 1 the rule, 3 below

QFont RunFont(const QFont& font, bool bBold) {
  QFont result = font;
  result.setBold(bBold);
  return result;
}

qreal RunsWidth(const MarkupLine& line, const QFont& font) {
  qreal width = 0;
  // Each run is measured in its own boldness.
  for (const MarkupRun& run : line.runs) width += QFontMetricsF(RunFont(font, run.bBold)).horizontalAdvance(run.strText);
  return width;
}

qreal LineHeight(const MarkupLine& line, const QFont& font) {
  // Every text line is as tall as the bold font, so bold and plain lines match.
  return line.bRule ? kRuleHeight : QFontMetricsF(RunFont(font, true)).height();
}

// Reads a number written in decimal or with "0x" in hexadecimal.
unsigned ParseNumber(const QString& text) {
  bool ok = false;
  const QString trimmed = text.trimmed();
  unsigned value = trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                       ? trimmed.mid(2).toUInt(&ok, 16)
                       : trimmed.toUInt(&ok, 10);
  // "0x0000FF" gives 255, and text that does not parse gives 0.
  return ok ? value : 0;
}

}  // namespace

QColor FromColorRef(unsigned colorRef) {
  // The low byte is red, the next green and the third blue, so 0x0000FF is pure red; the top byte
  // is ignored.
  return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

std::vector<MarkupLine> ParseMarkup(const QString& markup, const QColor& textColor) {
  std::vector<MarkupLine> lines(1);
  QColor colour = textColor;
  bool bBold = false;
  auto addText = [&](const QString& text) {
    if (text.isEmpty()) return;
    MarkupLine& line = lines.back();
    // Text after a rule opens a new line, so a rule line never carries runs.
    if (line.bRule) lines.emplace_back();
    auto& runs = lines.back().runs;
    // Consecutive text with the same boldness and colour joins one run.
    if (!runs.empty() && runs.back().bBold == bBold && runs.back().color == colour)
      runs.back().strText += text;
    else
      runs.push_back({text, bBold, colour});
  };

  qsizetype pos = 0;
  while (pos < markup.size()) {
    const qsizetype open = markup.indexOf(QLatin1Char('<'), pos);
    const qsizetype close = open < 0 ? -1 : markup.indexOf(QLatin1Char('>'), open);
    // A '<' with no later '>' is kept as text along with the rest.
    if (open < 0 || close < 0) {
      addText(markup.mid(pos));
      break;
    }
    addText(markup.mid(pos, open - pos));
    pos = close + 1;
    const QString tag = markup.mid(open + 1, close - open - 1).trimmed();
    const QString name = tag.section(QLatin1Char('='), 0, 0).trimmed().toLower();
    // Everything after the first '=' is the value; the name is compared in lower case.
    const QString value = tag.section(QLatin1Char('='), 1);
    if (name == QLatin1String("b")) {
      bBold = true;
    } else if (name == QLatin1String("/b")) {
      bBold = false;
    } else if (name == QLatin1String("ct")) {
      colour = FromColorRef(ParseNumber(value));
    } else if (name == QLatin1String("/ct")) {
      // Resets to the base colour rather than the previous one, so colour tags do not nest.
      colour = textColor;
    } else if (name == QLatin1String("al_c")) {
      lines.back().bCentred = true;
    } else if (name == QLatin1String("br")) {
      lines.emplace_back();
    } else if (name == QLatin1String("hr")) {
      MarkupLine rule;
      rule.bRule = true;
      QString percent = value;
      percent.remove(QLatin1Char('%'));
      // A bare hr gives 100, "50%" gives 50, and text that does not parse gives 0; values are
      // clamped to 0–100.
      rule.nRulePercent = value.isEmpty() ? 100 : std::clamp(int(ParseNumber(percent)), 0, 100);
      rule.ruleColor = colour;
      // A rule takes over an empty current line instead of following it, which also discards that
      // line's centring.
      if (lines.back().runs.empty() && !lines.back().bRule)
        lines.back() = rule;
      else
        lines.push_back(rule);
    }
  }
  return lines;
}

QSize MarkupSize(const std::vector<MarkupLine>& lines, const QFont& font) {
  qreal width = 0;
  qreal height = 0;
  for (const MarkupLine& line : lines) {
    // Rules add height only, since they are drawn as a share of the painting width.
    if (!line.bRule) width = std::max(width, RunsWidth(line, font));
    height += LineHeight(line, font);
  }
  // toSize rounds to the nearest pixel, and the extra pixel covers a fraction rounded down; 100.4
  // becomes 101.
  return QSizeF(width, height).toSize() + QSize(1, 1);
}

void PaintMarkup(QPainter& painter, const QRectF& rect, const std::vector<MarkupLine>& lines, const QFont& font) {
  painter.save();
  qreal y = rect.top();
  for (const MarkupLine& line : lines) {
    const qreal height = LineHeight(line, font);
    if (line.bRule) {
      const qreal width = rect.width() * line.nRulePercent / 100.0;
      // A rule is centred: at 50% of a 200-pixel width it runs from 50 to 150.
      const qreal left = rect.left() + (rect.width() - width) / 2;
      painter.setPen(QPen(line.ruleColor, 1));
      painter.drawLine(QPointF(left, y + height / 2), QPointF(left + width, y + height / 2));
    } else {
      qreal x = line.bCentred ? rect.left() + (rect.width() - RunsWidth(line, font)) / 2 : rect.left();
      for (const MarkupRun& run : line.runs) {
        const QFont runFont = RunFont(font, run.bBold);
        const QFontMetricsF metrics(runFont);
        painter.setFont(runFont);
        painter.setPen(run.color);
        // The run is centred vertically in the line height, then shifted to its baseline by the
        // ascent.
        painter.drawText(QPointF(x, y + (height - metrics.height()) / 2 + metrics.ascent()), run.strText);
        x += metrics.horizontalAdvance(run.strText);
      }
    }
    y += height;
  }
  painter.restore();
}

}  // namespace uikit
