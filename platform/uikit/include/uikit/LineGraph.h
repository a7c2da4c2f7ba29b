#pragma once
// A line chart with a title and a subtitle over a gradient background: named
// segments along the horizontal axis, and coloured series with one whole
// value per segment on a scale from 0 to 100. Segments and series are
// numbered from 1 in the order they are added. Nothing is drawn until
// Animate, which draws the series growing into place. Each segment's name
// shows under the plot, whole on one line, broken into lines, or standing
// on end where the segments are narrow; a name that even on end would crowd
// its neighbours is cut short with "…", and its label's tooltip shows it
// whole.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace uikit {

class CLineGraph final : public QWidget {
 public:
  explicit CLineGraph(QWidget* parent = nullptr);
  ~CLineGraph() override;

  void SetTitle(const QString& title);
  void SetSubtitle(const QString& subtitle);
  // Fills the background from `top` at the top to `bottom` at the bottom.
  void SetBackgroundGradient(const QColor& top, const QColor& bottom);
  void SetSubtitleColor(const QColor& colour);
  // The colour of the axis labels and the legend.
  void SetLabelColor(const QColor& colour);

  void AddSegment(const QString& name);
  void AddSeries(const QString& name, const QColor& colour);
  // Sets the value of `series` at `segment`; false, changing nothing, for a
  // segment or series that does not exist.
  bool SetData(int segment, int series, int value);
  // Draws the chart of the segments and series added so far, animated.
  void Animate();

  // What the chart shows, for tests.
  QString Title() const { return m_strTitle; }
  QString Subtitle() const { return m_strSubtitle; }
  const QStringList& Segments() const { return m_segments; }
  int SeriesCount() const { return int(m_series.size()); }
  QString SeriesName(int series) const;
  QColor SeriesColor(int series) const;
  // The values of `series` per segment, as drawn once Animate has run.
  std::vector<int> Values(int series) const;
  // The name of each segment as drawn under the plot once Animate has run:
  // its lines joined by "\n", the last ending in "…" where it is cut short.
  QStringList SegmentLabels() const;
  // Where the name of `segment` is drawn, in the chart's coordinates; empty
  // before Animate or for a segment that does not exist.
  QRect SegmentLabelRect(int segment) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Series {
    QString strName;
    QColor colour;
    std::vector<int> values;
  };
  class CChartView;

  void UpdateTitle();

  CChartView* m_pView;
  QString m_strTitle, m_strSubtitle;
  QColor m_subtitleColour = Qt::gray;
  QColor m_labelColour = Qt::black;
  QStringList m_segments;
  std::vector<Series> m_series;
};

}  // namespace uikit
