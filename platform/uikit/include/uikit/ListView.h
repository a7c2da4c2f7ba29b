#pragma once
// A list view in report style: rows of texts under left-aligned column
// headings, each row with an optional small icon before its first text.
// Rows are appended and addressed by their index. With redraw off
// (SetRedraw(false)) appended rows are only gathered; turning redraw on
// again hands them to the view in one step, so a list of many thousand rows
// is laid out and painted once instead of once per row.

#include <QIcon>
#include <QString>
#include <QTreeView>
#include <vector>

namespace uikit {

class CListModel;

class CListView final : public QTreeView {
 public:
  explicit CListView(QWidget* parent = nullptr);
  ~CListView() override;

  // Appends the column `heading`, `nWidth` pixels wide; returns its index.
  int AddColumn(const QString& heading, int nWidth);
  int GetColumnCount() const;
  QString GetColumnHeading(int nCol) const;

  // The small icons that rows refer to by their position in `images`.
  void SetImageList(std::vector<QIcon> images);

  // Appends a row whose first column shows `text` and, when `nImage` is a
  // position of the image list, that icon; returns the row's index.
  int AddItem(const QString& text, int nImage = -1);
  // Sets the text of column `nSubItem` of row `nItem`; false when there is no such row.
  bool SetItemText(int nItem, int nSubItem, const QString& text);
  // Removes every row.
  void DeleteAllItems();

  // Rows appended so far, those gathered while redraw is off included.
  int GetItemCount() const;
  // The text of column `nSubItem` of row `nItem`; empty when it has none.
  QString GetItemText(int nItem, int nSubItem) const;
  // The image of row `nItem`, -1 for none or no such row.
  int GetItemImage(int nItem) const;

  // Off: rows appended from now on wait; on: the waiting rows join the view at once.
  void SetRedraw(bool bRedraw);

 private:
  CListModel* m_pModel;
};

}  // namespace uikit
