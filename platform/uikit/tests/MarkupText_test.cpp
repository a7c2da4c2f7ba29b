/*
 * ParseMarkup turns a tagged string into lines: <br> and a rule each end a line, and every line
 * holds runs of text that share one bold and colour state. Colours are read in Windows byte order,
 * so 0x0000FF is red, a tag that does not parse gives 0, and unknown tags vanish. MarkupSize then
 * measures the parsed lines with a font.
 */
#include "uikit/MarkupText.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "uikit/TestApplication.h"

using namespace uikit;

namespace {

// Joins a line's runs so a line can be checked without regard to how it was split.
QString Text(const MarkupLine& line) {
  QString text;
  for (const MarkupRun& run : line.runs) text += run.strText;
  return text;
}

}  // namespace

TEST(MarkupText, StepTipHasTitleRuleAndBody) {
  const QString tip = QString::fromUtf8(
      "<b><ct=0x0000FF><al_c>预处理</b><br><ct=0x00AA00><hr=100%></ct><br>对训练文档进行分词、去除<br>停用词等或者进行文档拷贝");
  const auto lines = ParseMarkup(tip, Qt::black);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(Text(lines[0]), QString::fromUtf8("预处理"));
  EXPECT_TRUE(lines[0].bCentred);
  ASSERT_EQ(lines[0].runs.size(), 1u);
  EXPECT_TRUE(lines[0].runs[0].bBold);
  EXPECT_EQ(lines[0].runs[0].color, QColor(255, 0, 0));  // 0x0000FF is red as a Windows colour
  EXPECT_TRUE(lines[1].bRule);
  EXPECT_EQ(lines[1].nRulePercent, 100);
  // The rule takes the ct colour in force where it appears.
  EXPECT_EQ(lines[1].ruleColor, QColor(0, 0xAA, 0));
  EXPECT_EQ(Text(lines[2]), QString::fromUtf8("对训练文档进行分词、去除"));
  EXPECT_FALSE(lines[2].bCentred);
  EXPECT_FALSE(lines[2].runs[0].bBold);
  EXPECT_EQ(lines[2].runs[0].color, QColor(Qt::black));
  EXPECT_EQ(Text(lines[3]), QString::fromUtf8("停用词等或者进行文档拷贝"));
}

TEST(MarkupText, RunsSplitByStyleAndUnknownTagsVanish) {
  // Runs break where bold or colour changes: "a", "b", "c", "d". The <hr=50%> tag makes its own
  // line between "d" and "e", drawn in the current colour 255. The last line splits at the ct tag
  // whose value does not parse.
  const auto lines = ParseMarkup(QStringLiteral("a<b>b</b><x=1>c<ct=255>d<hr=50%>e<ct=0xZZ>f"), Qt::black);
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_EQ(lines[0].runs.size(), 4u);
  EXPECT_EQ(lines[0].runs[0].strText, QStringLiteral("a"));
  EXPECT_TRUE(lines[0].runs[1].bBold);
  EXPECT_EQ(lines[0].runs[2].strText, QStringLiteral("c"));  // the unknown tag left out
  EXPECT_FALSE(lines[0].runs[2].bBold);
  EXPECT_EQ(lines[0].runs[3].strText, QStringLiteral("d"));
  EXPECT_EQ(lines[0].runs[3].color, QColor(255, 0, 0));
  EXPECT_TRUE(lines[1].bRule);
  EXPECT_EQ(lines[1].nRulePercent, 50);
  EXPECT_EQ(lines[1].ruleColor, QColor(255, 0, 0));
  ASSERT_EQ(lines[2].runs.size(), 2u);
  EXPECT_EQ(lines[2].runs[1].color, QColor(0, 0, 0));  // a colour that does not parse is 0
}

TEST(MarkupText, UnclosedTagIsText) {
  // A "<" with no closing ">" stays as literal text.
  const auto lines = ParseMarkup(QStringLiteral("x<b"), Qt::black);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Text(lines[0]), QStringLiteral("x<b"));
}

TEST(MarkupText, SizeIsTheWidestLineAndTheSumOfHeights) {
  TestApplication();
  QFont font;
  // The width is that of the widest line, and the height is the sum of the lines. Adding a rule
  // line therefore makes the block taller but no wider.
  const auto one = ParseMarkup(QStringLiteral("short<br>a much longer line"), Qt::black);
  const QSize size = MarkupSize(one, font);
  EXPECT_GE(size.width(), QFontMetrics(font).horizontalAdvance(QStringLiteral("a much longer line")));
  const auto two = ParseMarkup(QStringLiteral("short<br>a much longer line<br><hr>"), Qt::black);
  EXPECT_GT(MarkupSize(two, font).height(), size.height());
  EXPECT_EQ(MarkupSize(two, font).width(), size.width());
}
