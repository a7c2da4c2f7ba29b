#pragma once
// A read-only grid of text cells addressed as a flexible grid control
// addresses them: Rows x Cols cells, of which row 0 and column 0 are fixed
// headers (shaded, and kept in view while the other cells scroll). Column
// widths are given in twips, 1440 to the inch.

#include <QTableWidget>
#include <vector>

class QLabel;

namespace uikit {

class CFlexGrid final : public QTableWidget {
 public:
  explicit CFlexGrid(QWidget* parent = nullptr);

  // The number of rows and columns, the fixed ones included (at least 1 each).
  void SetRows(int nRows);
  void SetCols(int nCols);
  int Rows() const { return rowCount() + 1; }
  int Cols() const { return columnCount() + 1; }

  // The width of column `col` in twips. A column is never narrower than its
  // widest text, so that every text shows whole; a column without a width
  // of its own is just that wide. The corner cell (0, 0) alone does not
  // widen its column: a longer text there is cut short with "…" and shows
  // whole in the cell's tooltip, so the headings beside it keep their room.
  void SetColWidth(int col, int twips);

  // The text of the cell `row`, `col` (the whole text, also of a corner cell
  // cut short); a cell outside the grid is ignored (and reads as empty).
  void SetTextMatrix(int row, int col, const QString& text);
  QString TextMatrix(int row, int col) const;

 protected:
  void updateGeometries() override;

 private:
  int TwipsToPixels(int twips) const;
  void ApplyWidth(int col);

  // Shows the corner's text in its label, cut short to the label's width.
  void ShowCornerText();

  QLabel* m_pCorner;              // cell (0, 0), over the corner where both headers meet
  QString m_strCorner;            // the whole text of cell (0, 0)
  std::vector<int> m_vecWidth;    // per column: the width asked for, in pixels (0 for none)
  std::vector<int> m_vecWidest;   // per column: the widest text it has held, in pixels
};

}  // namespace uikit
