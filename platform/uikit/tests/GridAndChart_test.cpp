// The grid of text cells and the line chart.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "uikit/FlexGrid.h"
#include "uikit/LineGraph.h"
#include "uikit/TestApplication.h"

using namespace uikit;

// Row 0 and column 0 are the fixed cells. The checks below show that grid row 0 feeds the
// horizontal headers shifted by one (grid column 1 is header 0) and grid column 0 feeds the
// vertical headers (grid row 3 is header 2). So grid cell (1,1) is item(0,0).
TEST(FlexGrid, CellsHeadersAndTheCornerReadBack) {
  TestApplication();
  CFlexGrid grid;
  grid.SetCols(3);
  grid.SetRows(4);
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.Cols(), 3);
  // The table is indexed [row][column]. Row 0 holds the corner and the column headings, and column
  // 0 holds the row headings.
  const char* texts[4][3] = {{"corner", "h1", "h2"}, {"r1", "1", "2"}, {"r2", "3", "4"}, {"r3", "5", "6"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) grid.SetTextMatrix(r, c, QString::fromUtf8(texts[r][c]));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(grid.TextMatrix(r, c), QString::fromUtf8(texts[r][c])) << r << "," << c;
  // Fixed cells are the headers.
  EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), QStringLiteral("h1"));
  EXPECT_EQ(grid.verticalHeaderItem(2)->text(), QStringLiteral("r3"));
  EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("1"));
  // Outside the grid nothing happens.
  grid.SetTextMatrix(4, 0, QStringLiteral("x"));
  // Row 4 is one past the last row, and column -1 is before the first. Both writes must be ignored
  // without growing the grid, which the reads that follow confirm.
  grid.SetTextMatrix(0, -1, QStringLiteral("x"));
  EXPECT_EQ(grid.TextMatrix(4, 0), QString());
  EXPECT_EQ(grid.Rows(), 4);
  // A new header cell is empty, not numbered.
  grid.SetCols(4);
  // Growing to four columns adds grid column 3, whose header is horizontalHeaderItem(2). It must
  // come up blank, not with a default number.
  EXPECT_EQ(grid.TextMatrix(0, 3), QString());
  EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), QString());
}

// SetColWidth takes twips, 1440 to the inch, so 1440 becomes logicalDpiX pixels and 720 half of
// that. As the first two checks show, grid column 1 is view column 0 and grid column 0 is the
// vertical header.
TEST(FlexGrid, ColumnWidthsInTwipsButNeverNarrowerThanTheText) {
  TestApplication();
  CFlexGrid grid;
  grid.SetCols(3);
  grid.SetRows(2);
  const int dpi = grid.logicalDpiX();
  grid.SetColWidth(1, 1440);
  EXPECT_EQ(grid.columnWidth(0), dpi);
  grid.SetColWidth(0, 720);
  EXPECT_EQ(grid.verticalHeader()->width(), dpi / 2);
  const QString wide = QString::fromUtf8("判断为不属于该类的文档数判断为不属于该类的文档数");
  grid.SetTextMatrix(0, 1, wide);
  // Text in row 0, column 1 is the heading of view column 0. The column must widen to at least the
  // text's advance even though a width was set for it.
  EXPECT_GE(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance(wide));
  grid.SetTextMatrix(1, 0, wide);
  // Row 1, column 0 is a row heading, so the vertical header widens to fit it instead.
  EXPECT_GE(grid.verticalHeader()->width(), grid.fontMetrics().horizontalAdvance(wide));
  // Without a width of its own a column is as wide as its text.
  grid.SetTextMatrix(1, 2, QStringLiteral("7"));
  // Grid column 2 was never given a width, so it sizes to its text "7". That must come out
  // narrower than half an inch.
  EXPECT_LT(grid.columnWidth(1), dpi / 2);
}

// SetData takes a segment and a series, both counted from 1. (4,1) is past three segments, (1,3)
// is past two series and (0,1) is below the first, so each returns false.
TEST(LineGraph, SegmentsSeriesAndValuesAsDrawn) {
  TestApplication();
  CLineGraph graph;
  graph.resize(400, 240);
  graph.SetTitle(QString::fromUtf8("查全率/查准率"));
  graph.SetSubtitle(QString::fromUtf8("单位：%"));
  // A duplicate name is kept as its own segment: three segments, "A" at positions 1 and 3, as
  // Segments() later confirms.
  for (const char* name : {"A", "B", "A"}) graph.AddSegment(QString::fromUtf8(name));
  graph.AddSeries(QStringLiteral("one"), QColor(255, 0, 0));
  graph.AddSeries(QStringLiteral("two"), QColor(255, 255, 0));
  EXPECT_TRUE(graph.SetData(1, 1, 75));
  EXPECT_TRUE(graph.SetData(3, 2, 100));
  EXPECT_FALSE(graph.SetData(4, 1, 1));
  EXPECT_FALSE(graph.SetData(1, 3, 1));
  EXPECT_FALSE(graph.SetData(0, 1, 1));
  // Values reports what was drawn, not what was set, so it stays empty until Animate takes the
  // data in.
  EXPECT_TRUE(graph.Values(1).empty()) << "nothing is drawn before Animate";
  graph.Animate();
  // Points never set are drawn as 0, e.g. series 1 has only segment 1 set, giving {75, 0, 0}.
  EXPECT_EQ(graph.Values(1), (std::vector<int>{75, 0, 0}));
  EXPECT_EQ(graph.Values(2), (std::vector<int>{0, 0, 100}));
  EXPECT_EQ(graph.Segments(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
  EXPECT_EQ(graph.SeriesName(2), QStringLiteral("two"));
  EXPECT_EQ(graph.SeriesColor(1), QColor(255, 0, 0));
  EXPECT_EQ(graph.Title(), QString::fromUtf8("查全率/查准率"));
  // Drawing again replaces what was drawn.
  graph.SetData(2, 1, 50);
  // The SetData(2, 1, 50) above shows nothing until this second Animate, which redraws series 1 as
  // 75 at segment 1 and 50 at segment 2.
  graph.Animate();
  EXPECT_EQ(graph.Values(1), (std::vector<int>{75, 50, 0}));
  // grab renders the widget offscreen; a non-null pixmap shows the chart paints with a title,
  // subtitle and data.
  EXPECT_FALSE(graph.grab().isNull());
}

// The corner cell is the one text that never widens its column: it is cut
// short within the column's width and shows whole in its tooltip.
TEST(FlexGrid, ALongCornerTextIsCutWithinItsColumnAndShowsWholeInItsTooltip) {
  // Column 0 gets one inch and a short row heading, and the grid is shown and events processed, so
  // the header width is settled before it is read as the baseline.
  TestApplication();
  CFlexGrid grid;
  grid.SetCols(3);
  grid.SetRows(3);
  grid.SetColWidth(0, 1440);
  grid.SetTextMatrix(1, 0, QStringLiteral("row"));
  grid.resize(600, 120);
  grid.show();
  QApplication::processEvents();
  const int width = grid.verticalHeader()->width();
  // The corner text is shown by a QLabel child of the grid, found here as the first QLabel.
  QLabel* corner = grid.findChild<QLabel*>();
  ASSERT_NE(corner, nullptr);
  const QString shortName = QString::fromUtf8("全局");
  const QString longName = QString::fromUtf8("administrator-commands-and-daemons 管理员命令与守护进程");
  grid.SetTextMatrix(0, 0, longName);
  QApplication::processEvents();
  // The long name must leave the header width as it was. Meanwhile TextMatrix keeps the whole
  // text, the label shows a prefix ending in U+2026 that fits its width, and the tooltip holds the
  // full name.
  EXPECT_EQ(grid.verticalHeader()->width(), width) << "the column keeps its width";
  EXPECT_EQ(grid.TextMatrix(0, 0), longName);
  EXPECT_TRUE(corner->text().endsWith(QChar(0x2026))) << corner->text().toStdString();
  EXPECT_LE(corner->fontMetrics().horizontalAdvance(corner->text()), corner->width());
  EXPECT_EQ(corner->toolTip(), longName);
  // A name that fits is shown unchanged, and the tooltip is cleared to empty.
  grid.SetTextMatrix(0, 0, shortName);
  EXPECT_EQ(corner->text(), shortName);
  EXPECT_EQ(corner->toolTip(), QString());
}

// The tooltip the chart shows over `point` of `graph`, empty for none.
QString ToolTipAt(CLineGraph& graph, QPoint point) {
  // Hiding any tip left from an earlier call makes isVisible at the end reflect only this event.
  // The help event goes to the topmost child under the point, in that child's coordinates with the
  // matching global position; a point with no child gives an empty string.
  QToolTip::hideText();
  QWidget* target = graph.childAt(point);
  if (!target) return {};
  const QPoint local = target->mapFrom(&graph, point);
  QHelpEvent help(QEvent::ToolTip, local, target->mapToGlobal(local));
  QApplication::sendEvent(target, &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Every segment's name is drawn under the plot, within the chart and clear
// of its neighbours: whole on one line, broken into lines, or on end where
// the segments are narrow; a name that does not fit even on end is cut
// short with "…" and its label's tooltip shows it whole.
TEST(LineGraph, EveryNameIsDrawnWithinTheChartWholeOrWithItsWholeNameAsTooltip) {
  TestApplication();
  std::vector<QString> many;
  // 32 short names plus one long mixed name: too many to stand upright at this width.
  for (int i = 1; i <= 32; ++i) many.push_back(QString::fromUtf8("类别%1").arg(i));
  many.push_back(QString::fromUtf8("网络与编程-networking-and-programming"));
  std::vector<QString> manyLong;
  for (int i = 1; i <= 20; ++i)
    manyLong.push_back(QString::fromUtf8("网络与编程类别第%1号-networking-and-programming").arg(i));
  // Each case states the expected layout. bOneLine means the label list equals the names exactly
  // (nothing wrapped or cut), bUpright false means every label rect is taller than wide, and nCut
  // counts labels ending in an ellipsis.
  const struct Case {
    const char* what;
    std::vector<QString> names;
    bool bOneLine;  // every name on one line
    bool bUpright;
    int nCut;       // names cut short
  } cases[] = {
      {"short names", {QString::fromUtf8("体育"), QString::fromUtf8("经济"), QStringLiteral("<b>&amp;</b>")}, true, true, 0},
      {"long names",
       {QString::fromUtf8("滤镜与插件-Filters-and-Plug-ins"), QString::fromUtf8("常见问题 FAQ"),
        QStringLiteral("administrator-commands-and-daemons"), QString::fromUtf8("系统管理与软件包"),
        QString::fromUtf8("图层与图层模式"), QString::fromUtf8("绘画工具"), QString::fromUtf8("阅读与写作"),
        QString::fromUtf8("宏平均"), QString::fromUtf8("微平均")},
       false, true, 0},
      {"many names", many, false, false, 1},
      {"many long names", manyLong, false, false, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLineGraph graph;
    // A fixed size, so how the names fit depends only on the names.
    graph.resize(560, 215);
    for (const QString& name : c.names) graph.AddSegment(name);
    graph.AddSeries(QStringLiteral("one"), QColor(255, 0, 0));
    graph.show();
    // Waiting for exposure lets Animate lay labels out against real geometry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
    graph.Animate();
    QApplication::processEvents();
    const QStringList labels = graph.SegmentLabels();
    ASSERT_EQ(labels.size(), int(c.names.size()));
    QRect before;
    int nCut = 0;
    for (int j = 0; j < labels.size(); ++j) {
      const QString& name = c.names[size_t(j)];
      // Removing the line breaks turns a wrapped label back into its name. Any other label counts
      // as cut: it must end in "…", and the text before the ellipsis must start the name.
      QString joined = labels[j];
      joined.remove(QLatin1Char('\n'));
      // SegmentLabelRect counts segments from 1 while labels counts from 0, hence j + 1.
      const QRect rect = graph.SegmentLabelRect(j + 1);
      if (joined == name) {
        EXPECT_EQ(ToolTipAt(graph, rect.center()), QString()) << j;
      } else {
        ++nCut;
        ASSERT_TRUE(joined.endsWith(QChar(0x2026))) << joined.toStdString();
        EXPECT_TRUE(name.startsWith(joined.chopped(1))) << joined.toStdString();
        EXPECT_EQ(ToolTipAt(graph, rect.center()), name) << j;
      }
      EXPECT_TRUE(graph.rect().contains(rect)) << j << " " << labels[j].toStdString() << " " << rect.x() << "," << rect.y()
                                               << " " << rect.width() << "x" << rect.height();
      if (j > 0) {
        // Only neighbours are compared; before holds the previous label's rect.
        EXPECT_FALSE(rect.intersects(before)) << j;
      }
      if (!c.bUpright) {
        EXPECT_GT(rect.height(), rect.width()) << "on end " << j;
      }
      before = rect;
    }
    EXPECT_EQ(nCut, c.nCut);
    // The whole list equals the names only when nothing was wrapped or cut, which must agree with
    // bOneLine.
    EXPECT_EQ(labels == QStringList(c.names.begin(), c.names.end()), c.bOneLine);
  }
  // A chart that was never animated has no label rects, so it returns a null QRect.
  EXPECT_EQ(CLineGraph().SegmentLabelRect(1), QRect()) << "nothing drawn before Animate";
}
