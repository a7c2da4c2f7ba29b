/*
 * Shows a read-only grid whose row 0 and column 0 are its headers, addressed like body cells:
 * SetRows and SetCols count those headers, and SetTextMatrix/TextMatrix map row 0 to the
 * horizontal header, column 0 to the vertical one and cell (0,0) to a label laid over the header
 * corner. Each column's width is the larger of the width set in twips and the widest text ever
 * written to it, never below kCellPadding. Column 0's width sets the vertical header's width.
 * updateGeometries keeps the corner label sized and its text elided after every layout.
 */
#include "uikit/FlexGrid.h"

#include <QHeaderView>
#include <QLabel>

#include <algorithm>

namespace uikit {

namespace {

// At 96 logical dpi, 1440 twips convert to 96 pixels.
constexpr int kTwipsPerInch = 1440;
// Room beside a text inside its cell.
constexpr int kCellPadding = 10;

}  // namespace

CFlexGrid::CFlexGrid(QWidget* parent) : QTableWidget(parent), m_pCorner(new QLabel(this)) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  // The same minimum section size is set on both headers, so it limits column widths as well as
  // row heights.
  const int rowHeight = fontMetrics().height() + 4;
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(rowHeight);
  }
  verticalHeader()->setDefaultSectionSize(rowHeight);
  horizontalHeader()->setFixedHeight(rowHeight);
  m_pCorner->setAlignment(Qt::AlignCenter);
  m_pCorner->setAutoFillBackground(true);
  m_pCorner->setBackgroundRole(QPalette::Button);
  m_pCorner->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // One row and one column leave only the header row and column, with a single entry in each width
  // vector.
  SetRows(1);
  SetCols(1);
}

// Header cells start empty rather than numbered.
void CFlexGrid::SetRows(int nRows) {
  // The count includes the header row, so SetRows(5) makes 4 table rows; zero or a negative count
  // is taken as 1.
  setRowCount(std::max(nRows, 1) - 1);
  for (int row = 0; row < rowCount(); ++row)
    if (!verticalHeaderItem(row)) setVerticalHeaderItem(row, new QTableWidgetItem());
}

void CFlexGrid::SetCols(int nCols) {
  const int n = std::max(nCols, 1);
  setColumnCount(n - 1);
  for (int col = 0; col < columnCount(); ++col)
    if (!horizontalHeaderItem(col)) setHorizontalHeaderItem(col, new QTableWidgetItem());
  // Both vectors also hold column 0. Growing keeps old entries and zeroes the new ones.
  m_vecWidth.resize(size_t(n), 0);
  m_vecWidest.resize(size_t(n), 0);
  for (int col = 0; col < n; ++col) ApplyWidth(col);
}

// Integer division truncates: 1000 twips at 96 dpi give 96000 / 1440 = 66 pixels.
int CFlexGrid::TwipsToPixels(int twips) const { return twips * logicalDpiX() / kTwipsPerInch; }

void CFlexGrid::SetColWidth(int col, int twips) {
  if (col < 0 || col >= Cols()) return;
  // A negative width counts as 0, which leaves the measured text width in charge.
  m_vecWidth[size_t(col)] = TwipsToPixels(std::max(twips, 0));
  ApplyWidth(col);
}

void CFlexGrid::ApplyWidth(int col) {
  // m_vecWidest only ever grows, so a column never shrinks below the widest text it has held.
  const int width = std::max(m_vecWidth[size_t(col)], m_vecWidest[size_t(col)]);
  if (col == 0)
    verticalHeader()->setFixedWidth(std::max(width, kCellPadding));
  else
    setColumnWidth(col - 1, std::max(width, kCellPadding));
}

void CFlexGrid::SetTextMatrix(int row, int col, const QString& text) {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return;
  if (row == 0 && col == 0) {
    m_strCorner = text;
    ShowCornerText();
    return;
  }
  if (row == 0) {
    setHorizontalHeaderItem(col - 1, new QTableWidgetItem(text));
  } else if (col == 0) {
    setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
  } else {
    auto* cell = new QTableWidgetItem(text);
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setItem(row - 1, col - 1, cell);
  }
  // The corner returned early, so its text never widens column 0. A 50-pixel text needs 60 pixels.
  const int needed = fontMetrics().horizontalAdvance(text) + kCellPadding;
  if (needed > m_vecWidest[size_t(col)]) {
    m_vecWidest[size_t(col)] = needed;
    ApplyWidth(col);
  }
}

QString CFlexGrid::TextMatrix(int row, int col) const {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return {};
  if (row == 0 && col == 0) return m_strCorner;
  const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(col - 1)
                                 : col == 0 ? verticalHeaderItem(row - 1)
                                            : item(row - 1, col - 1);
  return cell ? cell->text() : QString();
}

void CFlexGrid::updateGeometries() {
  QTableWidget::updateGeometries();
  const int frame = frameWidth();
  // The label covers the header corner at its current size, raised above the corner button; its
  // text is elided again because the width may have changed.
  m_pCorner->setGeometry(frame, frame, verticalHeader()->width(), horizontalHeader()->height());
  m_pCorner->raise();
  ShowCornerText();
}

void CFlexGrid::ShowCornerText() {
  const QString shown = m_pCorner->fontMetrics().elidedText(m_strCorner, Qt::ElideRight,
                                                             m_pCorner->width() - kCellPadding);
  m_pCorner->setText(shown);
  // The tooltip carries the full text only when the shown text was cut.
  m_pCorner->setToolTip(shown == m_strCorner ? QString() : m_strCorner);
}

}  // namespace uikit
