#include "uikit/LineGraph.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHelpEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
#include <QResizeEvent>
#include <QTextLayout>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

namespace uikit {

namespace {

constexpr int kScaleTop = 100;
// Axis labels and legend, a little smaller than the title.
constexpr int kLabelPointSize = 8;

QString Html(const QString& text, const QColor& colour, bool bBold) {
  const QString span = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour.name(), text.toHtmlEscaped());
  return bBold ? QStringLiteral("<b>%1</b>").arg(span) : span;
}

QFont LabelFont(const QFont& base) {
  QFont font = base;
  font.setPointSize(kLabelPointSize);
  return font;
}

// Room between the plot's bottom edge and the names under it, for the ticks.
constexpr int kTickRoom = 6;

// The lines of `name` none wider than `nWidth` pixels in `font`, broken
// where a line may break (after a blank or a hyphen, between two Chinese
// characters) and, inside a word wider than that, anywhere. Each line keeps
// the blanks it ends with, so the lines joined give the name again.
QStringList WrappedLines(const QString& name, int nWidth, const QFont& font) {
  QTextLayout layout(name, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(nWidth);
    lines.append(name.mid(line.textStart(), line.textLength()));
  }
  layout.endLayout();
  return lines;
}

// `lines` cut to their first `nKeep`, the last of them ending in "…" where
// the lines after it are left out; none wider than `nWidth` in `metrics`.
QStringList CutLines(const QStringList& lines, int nKeep, int nWidth, const QFontMetrics& metrics) {
  if (lines.size() <= nKeep) return lines;
  QStringList kept = lines.mid(0, nKeep - 1);
  kept.append(metrics.elidedText(lines.mid(nKeep - 1).join(QString()), Qt::ElideRight, nWidth));
  return kept;
}

// The axis of `nSegments` segments at 0, 1, ...; its labels stay hidden,
// as the view draws the names.
QCategoryAxis* SegmentAxis(int nSegments) {
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  for (int j = 0; j < nSegments; ++j) axis->append(QString::number(j), j);
  axis->setRange(-0.5, nSegments - 0.5);
  axis->setLabelsVisible(false);
  return axis;
}

}  // namespace

// The chart, with the names of the segments drawn under the plot by the view
// itself: the chart kit gives its axis labels only a share of the chart's
// height and cuts what does not fit, so its own labels stay hidden.
class CLineGraph::CChartView final : public QChartView {
 public:
  explicit CChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    chart()->setBackgroundRoundness(0);
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
    chart()->setMargins(kMargins);
    chart()->setPlotAreaBackgroundVisible(false);
    // In the top right corner beside the title, so that the plot has the
    // chart's whole width and all of its height below the title.
    chart()->legend()->setAlignment(Qt::AlignTop);  // one row
    chart()->legend()->detachFromChart();
    chart()->legend()->setBackgroundVisible(false);
    chart()->legend()->setFont(LabelFont(font()));
  }

  // Lays out `names` under the plot of a chart `size` big: every name whole,
  // upright on one line while the widest fits its share of the axis,
  // otherwise broken into lines as wide as the share; where the share is
  // narrower than two Chinese characters the names stand on end instead,
  // broken into lines a third of the chart's height long, as many side by
  // side as the share holds: a name that needs more is cut short with "…"
  // and shows whole as the tooltip of its label. The chart's bottom margin
  // makes room for them.
  void SetSegmentNames(const QStringList& names, QSize size) {
    m_names = names;
    m_labels.clear();
    const QFontMetrics metrics(m_labelFont);
    int widest = 0;
    for (const QString& name : names) widest = std::max(widest, metrics.horizontalAdvance(name));
    const int share = names.isEmpty() ? 0 : EstimatedPlotWidth(size.width()) / int(names.size());
    const int gap = metrics.averageCharWidth();
    m_bUpright = share - gap >= 2 * metrics.horizontalAdvance(QChar(0x5B57));  // 字
    const int lineLength = m_bUpright ? share - gap : std::max(size.height() / 3, 1);
    const int nLinesOnEnd = std::max(1, share / metrics.lineSpacing());
    int depth = 0;  // how far the names reach below the plot
    for (const QString& name : names) {
      const QStringList lines = widest + gap <= share ? QStringList{name} : WrappedLines(name, lineLength, m_labelFont);
      m_labels.push_back(m_bUpright ? lines : CutLines(lines, nLinesOnEnd, lineLength, metrics));
      int nLongest = 0;
      for (const QString& line : m_labels.back()) nLongest = std::max(nLongest, metrics.horizontalAdvance(line));
      depth = std::max(depth, m_bUpright ? int(m_labels.back().size()) * metrics.lineSpacing() : nLongest);
    }
    QMargins margins = kMargins;
    margins.setBottom(kMargins.bottom() + kTickRoom + depth);
    chart()->setMargins(margins);
    PlaceLegend(size);
    viewport()->update();
  }
  void SetLabelFont(const QFont& font) { m_labelFont = font; }
  void SetLabelColor(const QColor& colour) { m_labelColour = colour; }

  // The lines of each segment's name as drawn.
  const std::vector<QStringList>& Labels() const { return m_labels; }

  // Where the name of segment `j` (from 0) is drawn, in the view's coordinates.
  QRectF LabelRect(size_t j) const {
    const QRectF rect = LabelSceneRect(j);
    return rect.isEmpty() ? QRectF() : mapFromScene(rect).boundingRect();
  }

 protected:
  // The whole name of a segment whose label is cut short, while the pointer
  // rests on its label; elsewhere the chart's own tooltips, if any.
  bool viewportEvent(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QChartView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QPointF point = mapToScene(help->pos());
    for (size_t j = 0; j < m_labels.size(); ++j) {
      const QRectF box = LabelSceneRect(j);
      if (!box.contains(point) || m_labels[j].join(QString()) == m_names[qsizetype(j)]) continue;
      QToolTip::showText(help->globalPos(), m_names[qsizetype(j)], viewport(), mapFromScene(box).boundingRect());
      return true;
    }
    return QChartView::viewportEvent(event);
  }

  void drawForeground(QPainter* painter, const QRectF& rect) override {
    QChartView::drawForeground(painter, rect);
    painter->save();
    painter->setFont(m_labelFont);
    painter->setPen(m_labelColour);
    const qreal lineSpacing = QFontMetricsF(m_labelFont).lineSpacing();
    for (size_t j = 0; j < m_labels.size(); ++j) {
      const QStringList& lines = m_labels[j];
      const QRectF box = LabelSceneRect(j);
      if (box.isEmpty()) continue;
      painter->save();
      // Upright lines run down, each centred; names on end read upwards
      // and end at the top of their box, their lines side by side.
      painter->translate(m_bUpright ? box.topLeft() : box.bottomLeft());
      if (!m_bUpright) painter->rotate(-90);
      const qreal length = m_bUpright ? box.width() : box.height();
      const Qt::Alignment align = m_bUpright ? Qt::AlignHCenter | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
      for (int i = 0; i < lines.size(); ++i)
        painter->drawText(QRectF(0, i * lineSpacing, length, lineSpacing), align, lines[i]);
      painter->restore();
    }
    painter->restore();
  }

 private:
  // Where the name of segment `j` is drawn, in scene coordinates: under its
  // point of the plot, moved sideways as far as needed to stay within the
  // chart; empty before the plot is laid out.
  QRectF LabelSceneRect(size_t j) const {
    const QRectF plot = chart()->mapToScene(chart()->plotArea()).boundingRect();
    if (j >= m_labels.size() || plot.isEmpty()) return {};
    const QFontMetricsF metrics(m_labelFont);
    qreal longest = 0;
    for (const QString& line : m_labels[j]) longest = std::max(longest, metrics.horizontalAdvance(line));
    const qreal thickness = qreal(m_labels[j].size()) * metrics.lineSpacing();
    const qreal width = m_bUpright ? longest : thickness;
    const qreal x = plot.left() + (qreal(j) + 0.5) * plot.width() / qreal(m_labels.size());
    // A pixel inside, so that the box rounded out to whole pixels stays within.
    const QRectF chartRect = chart()->mapToScene(chart()->rect()).boundingRect().adjusted(1, 0, -1, 0);
    const qreal left = std::clamp(x - width / 2, chartRect.left(), std::max(chartRect.left(), chartRect.right() - width));
    return QRectF(left, plot.bottom() + kTickRoom, width, m_bUpright ? thickness : longest);
  }

  static constexpr QMargins kMargins{4, 2, 4, 2};

  // Puts the legend, one row of its markers, into the right third of the
  // top of a chart `size` big, beside the centred title.
  void PlaceLegend(QSize size) {
    const int width = size.width() / 3;
    const int height = QFontMetrics(chart()->legend()->font()).height() + 8;
    chart()->legend()->setGeometry(QRectF(size.width() - kMargins.right() - width, kMargins.top(), width, height));
    chart()->legend()->update();
  }

  // The width the plot will have in a chart `width` wide: the chart less
  // its margins and the scale's labels beside the plot.
  int EstimatedPlotWidth(int width) const {
    const QFontMetrics metrics(m_labelFont);
    return width - kMargins.left() - kMargins.right() - metrics.horizontalAdvance(QStringLiteral("100")) -
           3 * metrics.averageCharWidth();
  }

  QFont m_labelFont;
  QColor m_labelColour = Qt::black;
  QStringList m_names;
  std::vector<QStringList> m_labels;
  bool m_bUpright = true;
};

CLineGraph::CLineGraph(QWidget* parent) : QWidget(parent), m_pView(new CChartView(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pView);
}

CLineGraph::~CLineGraph() = default;

void CLineGraph::SetTitle(const QString& title) {
  m_strTitle = title;
  UpdateTitle();
}

void CLineGraph::SetSubtitle(const QString& subtitle) {
  m_strSubtitle = subtitle;
  UpdateTitle();
}

void CLineGraph::SetSubtitleColor(const QColor& colour) {
  m_subtitleColour = colour;
  UpdateTitle();
}

void CLineGraph::SetLabelColor(const QColor& colour) {
  m_labelColour = colour;
  m_pView->chart()->legend()->setLabelColor(colour);
  UpdateTitle();
}

// The title in the label colour over the subtitle in its own colour.
void CLineGraph::UpdateTitle() {
  QString html = Html(m_strTitle, m_labelColour, true);
  if (!m_strSubtitle.isEmpty())
    html += QStringLiteral("<br><small>%1</small>").arg(Html(m_strSubtitle, m_subtitleColour, false));
  m_pView->chart()->setTitle(QStringLiteral("<div align=\"center\">%1</div>").arg(html));
}

void CLineGraph::SetBackgroundGradient(const QColor& top, const QColor& bottom) {
  QLinearGradient gradient(0, 0, 0, 1);
  gradient.setCoordinateMode(QGradient::ObjectMode);
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  m_pView->chart()->setBackgroundBrush(gradient);
}

void CLineGraph::AddSegment(const QString& name) {
  m_segments.append(name);
  for (Series& series : m_series) series.values.push_back(0);
}

void CLineGraph::AddSeries(const QString& name, const QColor& colour) {
  m_series.push_back({name, colour, std::vector<int>(size_t(m_segments.size()), 0)});
}

bool CLineGraph::SetData(int segment, int series, int value) {
  if (segment < 1 || segment > m_segments.size() || series < 1 || series > SeriesCount()) return false;
  m_series[size_t(series - 1)].values[size_t(segment - 1)] = value;
  return true;
}

void CLineGraph::Animate() {
  QChart* chart = m_pView->chart();
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }

  auto* segments = SegmentAxis(int(m_segments.size()));
  auto* scale = new QValueAxis;
  scale->setRange(0, kScaleTop);
  scale->setTickCount(6);
  scale->setLabelFormat(QStringLiteral("%d"));
  for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(segments), static_cast<QAbstractAxis*>(scale)}) {
    axis->setLabelsFont(LabelFont(font()));
    axis->setTruncateLabels(false);
    axis->setLabelsColor(m_labelColour);
    axis->setGridLineColor(QColor(255, 255, 255, 60));
    axis->setLinePenColor(m_labelColour);
  }
  chart->addAxis(segments, Qt::AlignBottom);
  chart->addAxis(scale, Qt::AlignLeft);

  for (const Series& series : m_series) {
    auto* line = new QLineSeries;
    line->setName(series.strName);
    line->setPen(QPen(series.colour, 2));
    line->setPointsVisible(true);
    for (size_t j = 0; j < series.values.size(); ++j) line->append(double(j), series.values[j]);
    chart->addSeries(line);
    line->attachAxis(segments);
    line->attachAxis(scale);
  }
  m_pView->SetLabelFont(LabelFont(font()));
  m_pView->SetLabelColor(m_labelColour);
  m_pView->SetSegmentNames(m_segments, size());
  chart->setAnimationOptions(QChart::SeriesAnimations);
}

void CLineGraph::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The names follow the chart's new size once it has been drawn.
  if (!m_pView->chart()->axes().isEmpty()) m_pView->SetSegmentNames(m_segments, event->size());
}

QStringList CLineGraph::SegmentLabels() const {
  QStringList labels;
  for (const QStringList& lines : m_pView->Labels()) labels.append(lines.join(QLatin1Char('\n')));
  return labels;
}

QRect CLineGraph::SegmentLabelRect(int segment) const {
  if (segment < 1) return {};
  return m_pView->LabelRect(size_t(segment - 1)).toAlignedRect().translated(m_pView->pos());
}

QString CLineGraph::SeriesName(int series) const {
  return series >= 1 && series <= SeriesCount() ? m_series[size_t(series - 1)].strName : QString();
}

QColor CLineGraph::SeriesColor(int series) const {
  return series >= 1 && series <= SeriesCount() ? m_series[size_t(series - 1)].colour : QColor();
}

std::vector<int> CLineGraph::Values(int series) const {
  const QList<QAbstractSeries*> drawn = m_pView->chart()->series();
  if (series < 1 || series > drawn.size()) return {};
  std::vector<int> values;
  for (const QPointF& point : static_cast<QLineSeries*>(drawn[series - 1])->points()) values.push_back(int(point.y()));
  return values;
}

}  // namespace uikit
