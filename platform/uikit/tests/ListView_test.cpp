// The report-style list: columns, rows with texts and icons, and rows
// gathered while redraw is off reaching the view in one insertion.
#include "uikit/ListView.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPainter>
#include <QSignalSpy>

#include "uikit/PaintedIcon.h"
#include "uikit/TestApplication.h"

using namespace uikit;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// An icon filled edge to edge with one colour, so any pixel of its pixmap reads that colour.
QIcon Disc(QColor colour) {
  return MakePaintedIcon([colour](QPainter& painter, const QRectF& rect) { painter.fillRect(rect, colour); });
}

}  // namespace

TEST(ListView, ColumnsRowsAndIcons) {
  TestApplication();
  CListView list;
  // AddColumn returns the new column's index and sets the header section to the given width. A
  // heading asked for past the last column is empty.
  EXPECT_EQ(list.AddColumn(U("序号"), 45), 0);
  EXPECT_EQ(list.AddColumn(U("文件名"), 60), 1);
  EXPECT_EQ(list.GetColumnCount(), 2);
  EXPECT_EQ(list.GetColumnHeading(1), U("文件名"));
  EXPECT_EQ(list.GetColumnHeading(2), QString());
  EXPECT_EQ(list.header()->sectionSize(0), 45);
  EXPECT_EQ(list.header()->sectionSize(1), 60);
  QAbstractItemModel* model = list.model();
  EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), U("文件名"));
  EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignLeft | Qt::AlignVCenter);

  // Images are indexed from 0, so image 1 is the green icon shown on item 0. An item added without
  // an image reads back -1. Index 7 is past both icons, and the model gives that row no
  // decoration.
  list.SetImageList({Disc(Qt::red), Disc(Qt::green)});
  EXPECT_EQ(list.AddItem(U("1"), 1), 0);
  EXPECT_TRUE(list.SetItemText(0, 1, U("a.txt")));
  EXPECT_EQ(list.AddItem(U("2")), 1);
  EXPECT_EQ(list.AddItem(U("3"), 7), 2) << "an image outside the list shows none";
  // SetItemText fails for a row that does not exist (3 of three, or -1). A column past the column
  // count is accepted: GetItemText returns it, though no column shows it.
  EXPECT_FALSE(list.SetItemText(3, 1, U("x")));
  EXPECT_FALSE(list.SetItemText(-1, 0, U("x")));
  EXPECT_TRUE(list.SetItemText(1, 4, U("beyond the columns"))) << "kept, not shown";

  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(list.GetItemText(0, 1), U("a.txt"));
  EXPECT_EQ(list.GetItemText(1, 1), QString());
  EXPECT_EQ(list.GetItemText(1, 4), U("beyond the columns"));
  EXPECT_EQ(list.GetItemText(9, 0), QString());
  // GetItemImage gives -1 both for a row without an image and for a row out of range.
  EXPECT_EQ(list.GetItemImage(0), 1);
  EXPECT_EQ(list.GetItemImage(1), -1);
  EXPECT_EQ(list.GetItemImage(9), -1);
  EXPECT_EQ(model->data(model->index(0, 1), Qt::DisplayRole).toString(), U("a.txt"));
  const QIcon icon = model->data(model->index(0, 0), Qt::DecorationRole).value<QIcon>();
  EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8), QColor(Qt::green));
  EXPECT_FALSE(model->data(model->index(0, 1), Qt::DecorationRole).isValid()) << "icons only in the first column";
  EXPECT_FALSE(model->data(model->index(1, 0), Qt::DecorationRole).isValid());
  EXPECT_FALSE(model->data(model->index(2, 0), Qt::DecorationRole).isValid());

  // DeleteAllItems clears the rows in both the list and its model but keeps the columns.
  list.DeleteAllItems();
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(model->rowCount(), 0);
  EXPECT_EQ(list.GetColumnCount(), 2) << "columns stay";
}

TEST(ListView, RowsGatheredWithRedrawOffReachTheViewInOneInsertion) {
  TestApplication();
  CListView list;
  list.AddColumn(U("ID"), 50);
  list.AddColumn(U("特征项"), 70);
  list.show();
  QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
  list.SetRedraw(false);
  // With redraw off, AddItem and SetItemText update the list's own rows, which GetItemCount and
  // GetItemText read, while the model stays at 0 rows and emits nothing.
  for (int i = 0; i < 1000; ++i) list.SetItemText(list.AddItem(QString::number(i)), 1, U("词"));
  EXPECT_EQ(list.GetItemCount(), 1000);
  EXPECT_EQ(list.GetItemText(999, 0), U("999"));
  EXPECT_EQ(list.model()->rowCount(), 0) << "the view does not know them yet";
  EXPECT_EQ(inserted.count(), 0);
  // Turning redraw on hands every waiting row to the model in one rowsInserted. Its arguments are
  // parent, first and last, here 0 and 999.
  list.SetRedraw(true);
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 0);
  EXPECT_EQ(inserted[0][2].toInt(), 999);
  EXPECT_EQ(list.model()->rowCount(), 1000);
  EXPECT_EQ(list.model()->data(list.model()->index(999, 1)).toString(), U("词"));

  list.SetRedraw(true);  // nothing waits: no second insertion
  EXPECT_EQ(inserted.count(), 1);
  list.AddItem(U("1000"));  // redraw on: each row joins at once
  EXPECT_EQ(inserted.count(), 2);
  EXPECT_EQ(list.model()->rowCount(), 1001);

  // Clearing while rows wait drops them too.
  list.SetRedraw(false);
  list.AddItem(U("waiting"));
  list.DeleteAllItems();
  // The waiting row was dropped by the clear, so turning redraw on inserts nothing.
  list.SetRedraw(true);
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.model()->rowCount(), 0);
}
