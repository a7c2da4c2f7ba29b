// The grid of text cells and the line chart.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>

#include "uikit/FlexGrid.h"
#include "uikit/LineGraph.h"
#include "uikit/TestApplication.h"

using namespace uikit;

TEST(FlexGrid, CellsHeadersAndTheCornerReadBack) {
  TestApplication();
  CFlexGrid grid;
  grid.SetCols(3);
  grid.SetRows(4);
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.Cols(), 3);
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
  grid.SetTextMatrix(0, -1, QStringLiteral("x"));
  EXPECT_EQ(grid.TextMatrix(4, 0), QString());
  EXPECT_EQ(grid.Rows(), 4);
  // A new header cell is empty, not numbered.
  grid.SetCols(4);
  EXPECT_EQ(grid.TextMatrix(0, 3), QString());
  EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), QString());
}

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
  EXPECT_GE(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance(wide));
  grid.SetTextMatrix(1, 0, wide);
  EXPECT_GE(grid.verticalHeader()->width(), grid.fontMetrics().horizontalAdvance(wide));
  // Without a width of its own a column is as wide as its text.
  grid.SetTextMatrix(1, 2, QStringLiteral("7"));
  EXPECT_LT(grid.columnWidth(1), dpi / 2);
}

TEST(LineGraph, SegmentsSeriesAndValuesAsDrawn) {
  TestApplication();
  CLineGraph graph;
  graph.resize(400, 240);
  graph.SetTitle(QString::fromUtf8("查全率/查准率"));
  graph.SetSubtitle(QString::fromUtf8("单位：%"));
  for (const char* name : {"A", "B", "A"}) graph.AddSegment(QString::fromUtf8(name));
  graph.AddSeries(QStringLiteral("one"), QColor(255, 0, 0));
  graph.AddSeries(QStringLiteral("two"), QColor(255, 255, 0));
  EXPECT_TRUE(graph.SetData(1, 1, 75));
  EXPECT_TRUE(graph.SetData(3, 2, 100));
  EXPECT_FALSE(graph.SetData(4, 1, 1));
  EXPECT_FALSE(graph.SetData(1, 3, 1));
  EXPECT_FALSE(graph.SetData(0, 1, 1));
  EXPECT_TRUE(graph.Values(1).empty()) << "nothing is drawn before Animate";
  graph.Animate();
  EXPECT_EQ(graph.Values(1), (std::vector<int>{75, 0, 0}));
  EXPECT_EQ(graph.Values(2), (std::vector<int>{0, 0, 100}));
  EXPECT_EQ(graph.Segments(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
  EXPECT_EQ(graph.SeriesName(2), QStringLiteral("two"));
  EXPECT_EQ(graph.SeriesColor(1), QColor(255, 0, 0));
  EXPECT_EQ(graph.Title(), QString::fromUtf8("查全率/查准率"));
  // Drawing again replaces what was drawn.
  graph.SetData(2, 1, 50);
  graph.Animate();
  EXPECT_EQ(graph.Values(1), (std::vector<int>{75, 50, 0}));
  EXPECT_FALSE(graph.grab().isNull());
}
