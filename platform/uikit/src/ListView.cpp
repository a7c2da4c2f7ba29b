/*
 * Shows a flat, row-selectable list whose rows hold one text per column and an index into an image
 * list, backed by a table model. While redraw is off, added rows are stored but hidden from the
 * view. SetRedraw(true) announces them all in one insertion. The view's getters read the model's
 * vectors directly, so their counts include rows the view does not show yet.
 */
#include "uikit/ListView.h"

#include <QAbstractTableModel>
#include <QHeaderView>

namespace uikit {

// The rows of a CListView. Rows past m_nShown were appended while redraw was
// off: the view does not know them yet, so rowCount() leaves them out until
// Show() announces them all in one insertion.
class CListModel final : public QAbstractTableModel {
 public:
  struct Row {
    // Indexed by column and possibly shorter than the headings; a missing entry reads as an empty
    // string.
    std::vector<QString> texts;
    // -1 means no image.
    int nImage = -1;
  };

  explicit CListModel(QObject* parent) : QAbstractTableModel(parent) {}

  // m_nShown rather than m_rows.size(), so pending rows stay invisible to the view.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_nShown; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_headings.size()); }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= m_nShown) return {};
    const Row& row = m_rows[size_t(index.row())];
    if (role == Qt::DisplayRole) return Text(row, index.column());
    // Icons appear only in column 0 and only for an index inside the image list.
    if (role == Qt::DecorationRole && index.column() == 0 && row.nImage >= 0 && size_t(row.nImage) < m_images.size())
      return m_images[size_t(row.nImage)];
    return {};
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_headings.size()) return {};
    if (role == Qt::DisplayRole) return m_headings[size_t(section)];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
  }

  int AddColumn(const QString& heading) {
    const int nCol = int(m_headings.size());
    beginInsertColumns(QModelIndex(), nCol, nCol);
    m_headings.push_back(heading);
    endInsertColumns();
    return nCol;
  }

  int AddRow(const QString& text, int nImage) {
    const int nRow = int(m_rows.size());
    // With redraw off, m_nShown stays put. With 3 rows shown and 2 added, m_rows holds 5 and the
    // view sees 3 until SetRedraw(true) inserts rows 3 and 4.
    if (m_bRedraw) beginInsertRows(QModelIndex(), nRow, nRow);
    m_rows.push_back(Row{{text}, nImage});
    if (m_bRedraw) {
      m_nShown = nRow + 1;
      endInsertRows();
    }
    return nRow;
  }

  bool SetText(int nRow, int nCol, const QString& text) {
    if (nRow < 0 || size_t(nRow) >= m_rows.size() || nCol < 0) return false;
    std::vector<QString>& texts = m_rows[size_t(nRow)].texts;
    // The text vector grows to reach the column, so texts can be set for columns without headings.
    if (texts.size() <= size_t(nCol)) texts.resize(size_t(nCol) + 1);
    texts[size_t(nCol)] = text;
    // Only cells the view knows (shown row, existing column) get a change signal.
    if (nRow < m_nShown && size_t(nCol) < m_headings.size()) {
      const QModelIndex cell = index(nRow, nCol);
      emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
    return true;
  }

  void Clear() {
    // Pending rows are dropped as well. bShown is taken before m_nShown is reset so that
    // endRemoveRows pairs with beginRemoveRows.
    if (m_nShown > 0) beginRemoveRows(QModelIndex(), 0, m_nShown - 1);
    const bool bShown = m_nShown > 0;
    m_rows.clear();
    m_nShown = 0;
    if (bShown) endRemoveRows();
  }

  void SetRedraw(bool bRedraw) {
    m_bRedraw = bRedraw;
    // Turning redraw off only records the flag. Turning it on with nothing pending does nothing
    // more.
    if (!bRedraw || size_t(m_nShown) == m_rows.size()) return;
    beginInsertRows(QModelIndex(), m_nShown, int(m_rows.size()) - 1);
    m_nShown = int(m_rows.size());
    endInsertRows();
  }

  static QString Text(const Row& row, int nCol) {
    return nCol >= 0 && size_t(nCol) < row.texts.size() ? row.texts[size_t(nCol)] : QString();
  }

  std::vector<QString> m_headings;
  std::vector<Row> m_rows;
  std::vector<QIcon> m_images;
  int m_nShown = 0;
  bool m_bRedraw = true;
};

CListView::CListView(QWidget* parent) : QTreeView(parent), m_pModel(new CListModel(this)) {
  setModel(m_pModel);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setIconSize(QSize(16, 16));
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

CListView::~CListView() = default;

int CListView::AddColumn(const QString& heading, int nWidth) {
  const int nCol = m_pModel->AddColumn(heading);
  // The model column is added first, so the header already has a section to resize.
  header()->resizeSection(nCol, nWidth);
  return nCol;
}

int CListView::GetColumnCount() const { return int(m_pModel->m_headings.size()); }

QString CListView::GetColumnHeading(int nCol) const {
  return nCol >= 0 && nCol < GetColumnCount() ? m_pModel->m_headings[size_t(nCol)] : QString();
}

void CListView::SetImageList(std::vector<QIcon> images) { m_pModel->m_images = std::move(images); }

int CListView::AddItem(const QString& text, int nImage) { return m_pModel->AddRow(text, nImage); }

bool CListView::SetItemText(int nItem, int nSubItem, const QString& text) {
  return m_pModel->SetText(nItem, nSubItem, text);
}

void CListView::DeleteAllItems() { m_pModel->Clear(); }

// Counts pending rows too, unlike the view's row count.
int CListView::GetItemCount() const { return int(m_pModel->m_rows.size()); }

QString CListView::GetItemText(int nItem, int nSubItem) const {
  if (nItem < 0 || nItem >= GetItemCount()) return {};
  return CListModel::Text(m_pModel->m_rows[size_t(nItem)], nSubItem);
}

int CListView::GetItemImage(int nItem) const {
  return nItem >= 0 && nItem < GetItemCount() ? m_pModel->m_rows[size_t(nItem)].nImage : -1;
}

void CListView::SetRedraw(bool bRedraw) { m_pModel->SetRedraw(bRedraw); }

}  // namespace uikit
