/*
 * Draws every picture of the workbench in code with QPainter, so none is loaded from a file. Each
 * step, program and view picture is a function that draws in a 100 x 100 square. StepDrawing maps
 * a picture number to one of these functions, and Picture wraps it so that InSquare scales it into
 * whatever rectangle the caller gives, centred and with its proportions kept. The background tile
 * is the only exception: it fills the whole rectangle. Shared colours and the Page, Arrow and Ink
 * helpers give all the pictures one style, and Icon hands a drawing to uikit::MakePaintedIcon.
 */
#include "ZarvicArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace art {
namespace {

// The colours shared by every picture.
const QColor kInk(52, 66, 84);
const QColor kPaper(255, 255, 255);
const QColor kBlue(47, 109, 181);
const QColor kSky(178, 210, 242);
const QColor kOrange(238, 152, 40);
const QColor kGreen(61, 163, 93);
const QColor kRed(214, 76, 70);
const QColor kPurple(126, 87, 194);
const QColor kGold(250, 204, 60);

// The outline pen most pictures use. Its round caps and joins close thick strokes cleanly at
// corners, and its width is in square units, not pixels.
QPen Ink(qreal width = 3) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Runs `draw` in a 100 x 100 square centred in `rect`.
template <class Draw>
void InSquare(QPainter& p, const QRectF& rect, Draw draw) {
  // The square's side is the rectangle's shorter edge. A 200 x 100 rectangle gives side 100 at
  // scale 1, shifted so the square spans x 50 to 150. save and restore keep the transform out of
  // the caller's later drawing.
  const qreal side = std::min(rect.width(), rect.height());
  p.save();
  p.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
  p.scale(side / 100.0, side / 100.0);
  draw(p);
  p.restore();
}

// A page with a folded corner and `lines` lines of text.
void Page(QPainter& p, const QRectF& r, int lines, const QColor& lineColour = kSky) {
  // The fold is 28% of the width; a page 42 wide folds 11.76 units. The outline runs clockwise
  // with the top-right corner cut off.
  const qreal fold = r.width() * 0.28;
  QPainterPath page;
  page.moveTo(r.topLeft());
  page.lineTo(r.right() - fold, r.top());
  page.lineTo(r.right(), r.top() + fold);
  page.lineTo(r.bottomRight());
  page.lineTo(r.bottomLeft());
  page.closeSubpath();
  p.setPen(Ink(2.5));
  p.setBrush(kPaper);
  p.drawPath(page);
  // This path is left open. The brush still fills the triangle, while the pen draws only the
  // fold's two inner edges.
  QPainterPath corner;
  corner.moveTo(r.right() - fold, r.top());
  corner.lineTo(r.right() - fold, r.top() + fold);
  corner.lineTo(r.right(), r.top() + fold);
  p.setBrush(QColor(225, 232, 240));
  p.drawPath(corner);
  p.setPen(QPen(lineColour, 3, Qt::SolidLine, Qt::RoundCap));
  // The lines share the height below the fold, less 8. For a page 52 high with a 11.76 fold and 3
  // lines: (52 - 11.76 - 8) / 3 ≈ 10.75. max(lines, 1) avoids dividing by zero, and with zero
  // lines the loop draws nothing.
  const qreal gap = (r.height() - fold - 8) / std::max(lines, 1);
  for (int i = 0; i < lines; ++i) {
    const qreal y = r.top() + fold + 4 + gap * i;
    // The last line stops at 55% of the width, like the short last line of a paragraph.
    const qreal right = (i == lines - 1) ? r.left() + r.width() * 0.55 : r.right() - 6;
    p.drawLine(QPointF(r.left() + 6, y), QPointF(right, y));
  }
}

// An arrow from `from` to `to` with a filled head.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width = 4) {
  const QPointF d = to - from;
  const qreal length = std::hypot(d.x(), d.y());
  // A zero-length arrow has no direction; returning here avoids dividing by zero when u is
  // computed.
  if (length < 1e-6) return;
  const QPointF u = d / length;
  const QPointF n(-u.y(), u.x());
  // The head grows with the stroke width; width 3.5 gives a head 9.1 long and 10.92 wide. The
  // shaft stops 0.8 of a head short of the tip, so its round cap stays inside the filled head.
  const qreal head = width * 2.6;
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to - u * head * 0.8);
  QPolygonF tip{to, to - u * head + n * head * 0.6, to - u * head - n * head * 0.6};
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(tip);
}

void TrainingText(QPainter& p) {
  // A folder of labelled pages: the training corpus.
  Page(p, QRectF(26, 8, 42, 52), 3);
  // The pages are drawn before the folder, so the folder's back and front cover their lower parts.
  Page(p, QRectF(40, 14, 42, 52), 3);
  QPainterPath back;
  back.addRoundedRect(QRectF(10, 34, 80, 56), 6, 6);
  back.addRoundedRect(QRectF(10, 28, 32, 14), 5, 5);
  p.setPen(Ink(2.5));
  p.setBrush(kBlue.darker(115));
  // simplified merges the body and tab rectangles into one outline, so the pen draws no seam
  // between them.
  p.drawPath(back.simplified());
  QLinearGradient front(0, 44, 0, 92);
  front.setColorAt(0, kBlue.lighter(135));
  front.setColorAt(1, kBlue);
  p.setBrush(front);
  QPainterPath flap;
  flap.moveTo(14, 46);
  flap.lineTo(92, 46);
  flap.lineTo(86, 90);
  flap.lineTo(10, 90);
  flap.closeSubpath();
  p.drawPath(flap);
  p.setPen(Qt::NoPen);
  p.setBrush(kGold);
  p.drawEllipse(QRectF(64, 58, 18, 18));
  p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // A check mark on the gold disc: the pages are labelled.
  p.drawPolyline(QPolygonF{QPointF(68, 67), QPointF(72, 71), QPointF(78, 63)});
}

void OriginalText(QPainter& p) {
  // A stack of unlabelled pages waiting to be classified.
  Page(p, QRectF(14, 20, 46, 60), 4);
  Page(p, QRectF(24, 14, 46, 60), 4);
  Page(p, QRectF(34, 8, 46, 60), 4);
  p.setPen(Qt::NoPen);
  p.setBrush(kOrange);
  p.drawEllipse(QRectF(52, 56, 34, 34));
  QFont font;
  font.setPixelSize(26);
  font.setBold(true);
  p.setFont(font);
  p.setPen(kPaper);
  p.drawText(QRectF(52, 56, 34, 34), Qt::AlignCenter, QStringLiteral("?"));
}

void Preprocess(QPainter& p) {
  // A page whose lines fall apart into words.
  Page(p, QRectF(8, 12, 44, 76), 0);
  const QColor words[] = {kBlue, kOrange, kGreen, kPurple};
  qreal y = 40;
  for (int row = 0; row < 4; ++row, y += 11) {
    qreal x = 14;
    for (int w = 0; w < 3; ++w) {
      // Word lengths vary from 5 to 10. For row 1, w 2: (3 + 2) * 7 = 35, and 35 % 6 = 5, so the
      // length is 10. x then moves on by the length plus a gap of 5.
      const qreal len = 5 + ((row * 3 + w) * 7 % 6);
      // Colours cycle by row plus column, so neighbouring words differ.
      p.setPen(QPen(words[(row + w) % 4], 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(x, y), QPointF(x + len, y));
      x += len + 5;
    }
  }
  Arrow(p, QPointF(56, 50), QPointF(72, 50), kInk, 3.5);
  for (int i = 0; i < 4; ++i) {
    p.setPen(Ink(1.5));
    p.setBrush(words[i]);
    // Four chips in the same four colours as the words: the separated terms.
    p.drawRoundedRect(QRectF(76, 20 + i * 16, 16, 11), 3, 3);
  }
}

void Intermediate(QPainter& p) {
  // A page turned into a weighted vector.
  Page(p, QRectF(6, 22, 36, 54), 4);
  Arrow(p, QPointF(46, 50), QPointF(62, 50), kInk, 3.5);
  p.setPen(Ink(3));
  p.setBrush(Qt::NoBrush);
  // Square brackets around a column of cells: a vector.
  p.drawPolyline(QPolygonF{QPointF(72, 12), QPointF(66, 12), QPointF(66, 88), QPointF(72, 88)});
  p.drawPolyline(QPolygonF{QPointF(88, 12), QPointF(94, 12), QPointF(94, 88), QPointF(88, 88)});
  const qreal weights[] = {0.8, 0.3, 0.6, 0.15, 0.95};
  for (int i = 0; i < 5; ++i) {
    const QRectF cell(71, 16 + i * 14.5, 18, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 232, 240));
    p.drawRect(cell);
    p.setBrush(kGreen);
    // Each weight is the filled share of an 18-wide cell; 0.8 fills 14.4. The rows start 14.5
    // apart at 16, so the last ends at 85, inside the brackets.
    p.drawRect(QRectF(cell.left(), cell.top(), cell.width() * weights[i], cell.height()));
  }
}

void FeatureIndex(QPainter& p) {
  // A term list under a magnifying glass.
  p.setPen(Ink(2.5));
  p.setBrush(kPaper);
  p.drawRoundedRect(QRectF(8, 8, 60, 80), 5, 5);
  for (int i = 0; i < 6; ++i) {
    const qreal y = 20 + i * 11;
    p.setPen(Qt::NoPen);
    p.setBrush(i % 2 ? kOrange : kBlue);
    p.drawEllipse(QRectF(15, y - 3, 6, 6));
    p.setPen(QPen(kSky, 3, Qt::SolidLine, Qt::RoundCap));
    // Line ends vary because (i * 5) % 14 gives 0, 5, 10, 1, 6, 11; the lines then end at 58, 53,
    // 48, 57, 52, 47.
    p.drawLine(QPointF(26, y), QPointF(58 - (i * 5) % 14, y));
  }
  // The handle is drawn first, so the lens covers its inner end.
  p.setPen(QPen(kInk, 8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(78, 76), QPointF(92, 90));
  QRadialGradient glass(QPointF(64, 56), 20);
  // Alpha 200 lets the list show through the lens. The gradient centre (64, 56) sits above-left of
  // the lens centre (66, 60), giving a highlight.
  glass.setColorAt(0, QColor(255, 255, 255, 200));
  glass.setColorAt(1, QColor(178, 210, 242, 200));
  p.setPen(QPen(kInk, 4));
  p.setBrush(glass);
  p.drawEllipse(QPointF(66, 60), 18, 18);
}

void FeatureSelection(QPainter& p) {
  // Many terms go into a funnel, a few come out.
  const QColor dots[] = {kBlue, kOrange, kGreen, kPurple, kRed};
  for (int i = 0; i < 9; ++i) {
    p.setPen(Qt::NoPen);
    p.setBrush(dots[i % 5]);
    // Nine dots: i % 5 picks the column and i / 5 the row. The second row's four dots are shifted
    // 7 right and 11 down, so they sit between the first row's.
    p.drawEllipse(QRectF(14 + (i % 5) * 15 + (i / 5) * 7, 6 + (i / 5) * 11, 9, 9));
  }
  QPainterPath funnel;
  // The rim runs along y 30, narrowing to a spout between x 42 and 58 whose bottom slopes from
  // (58, 80) to (42, 88).
  funnel.moveTo(8, 30);
  funnel.lineTo(92, 30);
  funnel.lineTo(58, 62);
  funnel.lineTo(58, 80);
  funnel.lineTo(42, 88);
  funnel.lineTo(42, 62);
  funnel.closeSubpath();
  QLinearGradient shade(8, 0, 92, 0);
  shade.setColorAt(0, kBlue.lighter(140));
  shade.setColorAt(1, kBlue);
  p.setPen(Ink(2.5));
  p.setBrush(shade);
  p.drawPath(funnel);
  p.setPen(Qt::NoPen);
  p.setBrush(kOrange);
  // Only two dots come out below: the few terms kept.
  p.drawEllipse(QRectF(66, 76, 10, 10));
  p.setBrush(kGreen);
  p.drawEllipse(QRectF(78, 84, 10, 10));
}

void ClassificationModel(QPainter& p) {
  // Two classes of points parted by a line, and a gear for the settings.
  p.setPen(Ink(2.5));
  p.setBrush(kPaper);
  p.drawRoundedRect(QRectF(6, 6, 70, 70), 6, 6);
  const QPointF blues[] = {{18, 22}, {28, 16}, {22, 36}, {34, 28}, {16, 50}};
  const QPointF oranges[] = {{52, 44}, {62, 38}, {58, 60}, {46, 62}, {66, 56}};
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  for (QPointF c : blues) p.drawEllipse(c, 4.5, 4.5);
  p.setBrush(kOrange);
  for (QPointF c : oranges) p.drawRect(QRectF(c.x() - 4, c.y() - 4, 8, 8));
  p.setPen(QPen(kRed, 3, Qt::DashLine, Qt::RoundCap));
  p.drawLine(QPointF(14, 70), QPointF(70, 12));
  // Gear.
  QPainterPath gear;
  const QPointF c(74, 74);
  // Sixteen vertices alternate between radius 20 and 15, π/8 apart, making eight teeth.
  for (int i = 0; i < 16; ++i) {
    const qreal a = i * M_PI / 8;
    const qreal r = (i % 2) ? 15 : 20;
    const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
    if (i == 0)
      gear.moveTo(pt);
    else
      gear.lineTo(pt);
  }
  gear.closeSubpath();
  // With QPainterPath's default odd-even fill, this inner circle is left unfilled as the gear's
  // hole.
  gear.addEllipse(c, 6, 6);
  p.setPen(Ink(2.5));
  p.setBrush(QColor(150, 160, 175));
  p.drawPath(gear);
}

void TextRepresentation(QPainter& p) {
  // A table of categories and features with one vector row picked out.
  p.setPen(Ink(2.5));
  p.setBrush(kPaper);
  p.drawRoundedRect(QRectF(8, 10, 84, 80), 5, 5);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  // The header band is inset 1.5 from the frame, so the 2.5-wide outline stays visible. The gold
  // band is the picked vector row.
  p.drawRect(QRectF(9.5, 11.5, 81, 14));
  p.setBrush(kGold);
  p.drawRect(QRectF(9.5, 53, 81, 12));
  p.setPen(QPen(QColor(190, 200, 212), 1.5));
  // Row rules sit at y 39, 52, 65 and 78; the two verticals split the table into three columns.
  for (int i = 1; i < 5; ++i) p.drawLine(QPointF(10, 26 + i * 13), QPointF(90, 26 + i * 13));
  p.drawLine(QPointF(36, 26), QPointF(36, 89));
  p.drawLine(QPointF(62, 26), QPointF(62, 89));
  p.setPen(QPen(kPaper, 3, Qt::SolidLine, Qt::RoundCap));
  // White dashes stand for the three column headings.
  p.drawLine(QPointF(16, 18.5), QPointF(30, 18.5));
  p.drawLine(QPointF(42, 18.5), QPointF(56, 18.5));
  p.drawLine(QPointF(68, 18.5), QPointF(84, 18.5));
}

void TextClassification(QPainter& p) {
  // A page sorted into one of three bins.
  Page(p, QRectF(34, 4, 32, 40), 3);
  Arrow(p, QPointF(42, 48), QPointF(22, 64), kBlue, 3.5);
  Arrow(p, QPointF(50, 48), QPointF(50, 64), kOrange, 3.5);
  Arrow(p, QPointF(58, 48), QPointF(78, 64), kGreen, 3.5);
  const QColor bins[] = {kBlue, kOrange, kGreen};
  for (int i = 0; i < 3; ++i) {
    QPainterPath bin;
    // The bins start at x 6, 37 and 68. Each is 26 wide at the top and tapers 3 on each side, so
    // the three arrows end near the bins' centres.
    const qreal x = 6 + i * 31;
    bin.moveTo(x, 68);
    bin.lineTo(x + 26, 68);
    bin.lineTo(x + 23, 94);
    bin.lineTo(x + 3, 94);
    bin.closeSubpath();
    p.setPen(Ink(2.5));
    p.setBrush(bins[i].lighter(120));
    p.drawPath(bin);
  }
}

void ClassificationResult(QPainter& p) {
  // A clipboard listing each document with its verdict.
  p.setPen(Ink(2.5));
  p.setBrush(QColor(196, 150, 100));
  p.drawRoundedRect(QRectF(14, 10, 72, 84), 6, 6);
  p.setBrush(kPaper);
  p.drawRect(QRectF(20, 18, 60, 70));
  p.setBrush(QColor(150, 160, 175));
  p.drawRoundedRect(QRectF(36, 5, 28, 12), 3, 3);
  for (int i = 0; i < 4; ++i) {
    const qreal y = 30 + i * 15;
    p.setPen(QPen(kSky, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(28, y), QPointF(56, y));
    // The third row gets a red cross and the others a green check: one verdict differs.
    if (i == 2) {
      p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(64, y - 4), QPointF(72, y + 4));
      p.drawLine(QPointF(72, y - 4), QPointF(64, y + 4));
    } else {
      p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF{QPointF(62, y), QPointF(66, y + 4), QPointF(74, y - 5)});
    }
  }
}

void Evaluation(QPainter& p) {
  // Bars of recall and a line of precision over the categories.
  p.setPen(Ink(3));
  p.drawLine(QPointF(12, 10), QPointF(12, 88));
  p.drawLine(QPointF(12, 88), QPointF(92, 88));
  const qreal bars[] = {50, 66, 40, 72};
  for (int i = 0; i < 4; ++i) {
    p.setPen(Qt::NoPen);
    p.setBrush(i % 2 ? kBlue.lighter(125) : kBlue);
    // The bars stand on the axis at y 88; a height of 66 puts the top at 22. Their centres, 26,
    // 44, 62 and 80, are the x values of the line's points.
    p.drawRect(QRectF(20 + i * 18, 88 - bars[i], 12, bars[i]));
  }
  const QPolygonF line{QPointF(26, 30), QPointF(44, 44), QPointF(62, 20), QPointF(80, 26)};
  p.setPen(QPen(kOrange, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(line);
  p.setPen(Qt::NoPen);
  p.setBrush(kOrange);
  // A dot marks each point of the line.
  for (QPointF pt : line) p.drawEllipse(pt, 4.5, 4.5);
}

void ProgramIcon(QPainter& p) {
  QLinearGradient face(0, 0, 0, 100);
  face.setColorAt(0, kBlue.lighter(130));
  face.setColorAt(1, kBlue.darker(115));
  p.setPen(QPen(kBlue.darker(150), 2));
  p.setBrush(face);
  p.drawRoundedRect(QRectF(4, 4, 92, 92), 18, 18);
  // Square caps and miter joins keep the thick white stroke's three segments sharp-cornered.
  p.setPen(QPen(kPaper, 13, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF{QPointF(26, 26), QPointF(70, 26), QPointF(28, 74), QPointF(74, 74)});
  p.setPen(Qt::NoPen);
  p.setBrush(kGold);
  p.drawEllipse(QRectF(68, 62, 22, 22));
}

void ToolTipIcon(QPainter& p) {
  // A light bulb: a hint.
  QRadialGradient glow(QPointF(44, 36), 34);
  glow.setColorAt(0, QColor(255, 250, 200));
  glow.setColorAt(1, kGold);
  p.setPen(Ink(3));
  p.setBrush(glow);
  QPainterPath bulb;
  bulb.addEllipse(QPointF(50, 40), 30, 30);
  QPainterPath neck;
  neck.addRect(QRectF(36, 58, 28, 16));
  // The globe and neck are united into one outline, so the pen draws no line where they meet.
  p.drawPath(bulb.united(neck));
  p.setBrush(QColor(150, 160, 175));
  p.drawRoundedRect(QRectF(36, 74, 28, 8), 2, 2);
  // Two bands of the screw base, the lower one narrower.
  p.drawRoundedRect(QRectF(39, 82, 22, 8), 2, 2);
  p.setPen(QPen(kOrange.darker(120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // The filament inside the globe.
  p.drawPolyline(QPolygonF{QPointF(42, 58), QPointF(42, 44), QPointF(50, 36), QPointF(58, 44), QPointF(58, 58)});
}

// The small view icons, drawn bold so that they read at 16 pixels.
void RightIcon(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawEllipse(QRectF(6, 6, 88, 88));
  // A 14-unit stroke stays over 2 pixels wide at 16 pixels (scale 0.16 gives 2.24).
  p.setPen(QPen(kPaper, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF{QPointF(28, 52), QPointF(44, 68), QPointF(74, 34)});
}

void WrongIcon(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  p.drawEllipse(QRectF(6, 6, 88, 88));
  p.setPen(QPen(kPaper, 14, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(32, 32), QPointF(68, 68));
  p.drawLine(QPointF(68, 32), QPointF(32, 68));
}

void CategoryIcon(QPainter& p) {
  // A folder: one category of the corpus.
  p.setPen(Ink(5));
  p.setBrush(kGold.darker(110));
  p.drawRoundedRect(QRectF(6, 18, 40, 24), 6, 6);
  p.setBrush(kGold);
  // The tab is drawn first, so the folder body covers its lower half.
  p.drawRoundedRect(QRectF(6, 30, 88, 58), 8, 8);
}

void DocumentsIcon(QPainter& p) {
  // Two pages: the test documents.
  Page(p, QRectF(8, 6, 54, 70), 0);
  // The front page, with three blue lines, covers the blank page behind it.
  Page(p, QRectF(36, 24, 56, 70), 3, kBlue);
}

// The background tile: a soft blue-grey with a faint grid of dots; flat, so
// the tiles join without a seam.
void BackgroundTile(QPainter& p, const QRectF& r) {
  p.fillRect(r, QColor(228, 237, 247));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 214, 232));
  // The step is a quarter of the tile. For a 48-wide tile, dots fall at 6, 18, 30 and 42. The gap
  // across a seam, from 42 to 6 + 48, is also 12, so the grid continues from tile to tile.
  const qreal step = r.width() / 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      p.drawEllipse(QPointF(r.left() + step * (x + 0.5), r.top() + step * (y + 0.5)), 1.1, 1.1);
}

using SquareDrawing = void (*)(QPainter&);

// Any id not listed, including kBackground, gives nullptr; Picture checks for the background
// before calling this.
SquareDrawing StepDrawing(int id) {
  switch (id) {
    case kTrainingText: return TrainingText;
    case kOriginalText: return OriginalText;
    case kPreprocess: return Preprocess;
    case kIntermediate: return Intermediate;
    case kFeatureIndex: return FeatureIndex;
    case kFeatureSelection: return FeatureSelection;
    case kClassificationModel: return ClassificationModel;
    case kTextRepresentation: return TextRepresentation;
    case kTextClassification: return TextClassification;
    case kClassificationResult: return ClassificationResult;
    case kEvaluation: return Evaluation;
    case kProgramIcon: return ProgramIcon;
    case kToolTipIcon: return ToolTipIcon;
    case kRightIcon: return RightIcon;
    case kCategoryIcon: return CategoryIcon;
    case kWrongIcon: return WrongIcon;
    case kDocumentsIcon: return DocumentsIcon;
    default: return nullptr;
  }
}

}  // namespace

uikit::PaintFunction Picture(int id) {
  // The background is not fitted into a square: it must fill its whole tile.
  if (id == kBackground) return BackgroundTile;
  SquareDrawing drawing = StepDrawing(id);
  // An unknown id gets a drawing that paints nothing, so callers always receive a callable
  // function.
  if (!drawing) return [](QPainter&, const QRectF&) {};
  // The function pointer is captured by value, so the returned drawing does not depend on anything
  // in this call.
  return [drawing](QPainter& painter, const QRectF& rect) { InSquare(painter, rect, drawing); };
}

QIcon Icon(int id) { return uikit::MakePaintedIcon(Picture(id)); }

// The background picture is tiled at this size.
QSize BackgroundTileSize() { return {48, 48}; }

}  // namespace art
