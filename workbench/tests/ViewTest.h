#pragma once
// What the tests of the views read off a list: its headings and its rows
// as UTF-8 texts.

#include <string>
#include <vector>

#include "uikit/ListView.h"

using Row = std::vector<std::string>;
using Table = std::vector<Row>;

// The column headings of `list`.
inline Row Headings(const uikit::CListView& list) {
  Row headings;
  for (int c = 0; c < list.GetColumnCount(); ++c) headings.push_back(list.GetColumnHeading(c).toStdString());
  return headings;
}

// The texts of every row of `list`, one per column.
inline Table Rows(const uikit::CListView& list) {
  Table rows;
  for (int r = 0; r < list.GetItemCount(); ++r) {
    Row row;
    for (int c = 0; c < list.GetColumnCount(); ++c) row.push_back(list.GetItemText(r, c).toStdString());
    rows.push_back(row);
  }
  return rows;
}
