#include "uikit/LineGraph.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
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

// The category axis takes every label once only; segments of one name are
// told apart by zero-width spaces that do not show.
QString UniqueLabel(const QString& name, const QStringList& earlier) {
  QString label = name;
  while (earlier.contains(label)) label += QChar(0x200B);
  return label;
}

// The axis of the segments for a chart of `size`. The names stand upright
// while the widest fits its share of the axis; otherwise they stand on end,
// a long one cut to a quarter of the chart's height.
QCategoryAxis* SegmentAxis(const QStringList& names, QSize size, const QFont& font) {
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QString& name : names) widest = std::max(widest, metrics.horizontalAdvance(name));
  const int share = names.isEmpty() ? size.width() : size.width() * 2 / 3 / int(names.size());
  const bool bUpright = widest + metrics.averageCharWidth() <= share;
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setLabelsAngle(bUpright ? 0 : -90);
  QStringList labels;
  for (int j = 0; j < names.size(); ++j) {
    const QString shown = bUpright ? names[j] : metrics.elidedText(names[j], Qt::ElideRight, size.height() / 4);
    labels.append(UniqueLabel(shown, labels));
    axis->append(labels.back(), j);
  }
  axis->setRange(-0.5, names.size() - 0.5);
  return axis;
}

}  // namespace

class CLineGraph::CChartView final : public QChartView {
 public:
  explicit CChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    chart()->setBackgroundRoundness(0);
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
    chart()->setMargins(QMargins(4, 2, 4, 2));
    chart()->setPlotAreaBackgroundVisible(false);
    chart()->legend()->setAlignment(Qt::AlignRight);
    chart()->legend()->setFont(LabelFont(font()));
  }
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

  auto* segments = SegmentAxis(m_segments, size(), LabelFont(font()));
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
  chart->setAnimationOptions(QChart::SeriesAnimations);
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
