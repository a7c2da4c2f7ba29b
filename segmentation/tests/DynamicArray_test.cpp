/*
 * Checks CDynamicArray, a sparse matrix kept as a linked list of cells from m_pHead, sorted by row
 * then column or by column then row as chosen at construction. Set inserts or updates a cell, Get
 * reads one, and CopyTo and Clear replace the whole list. A random run compares the list with an
 * ordered map.
 */
#include "segmentation/DynamicArray.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include <string>
#include <utility>
#include <vector>

namespace {

// Lists the (row, column) of each cell by following pNext from the head, which exposes the list
// order.
std::vector<std::pair<int, int>> Order(const CDynamicArray& matrix) {
  std::vector<std::pair<int, int>> cells;
  for (const MatrixCell* cell = matrix.m_pHead; cell != nullptr; cell = cell->pNext) cells.push_back({cell->nRow, cell->nCol});
  return cells;
}

TEST(DynamicArrayTest, KeepsItsOrdering) {
  CDynamicArray byRow(true), byCol(false);
  for (CDynamicArray* m : {&byRow, &byCol}) {
    m->Set(2, 5, 1.0, 0, nullptr);
    m->Set(1, 9, 2.0, 0, nullptr);
    m->Set(2, 1, 3.0, 0, nullptr);
    m->Set(0, 5, 4.0, 0, nullptr);
  }
  // Cells inserted out of order end up sorted, and the maxima are the largest row and column ever
  // set, 2 and 9.
  EXPECT_EQ(Order(byRow), (std::vector<std::pair<int, int>>{{0, 5}, {1, 9}, {2, 1}, {2, 5}}));
  EXPECT_EQ(Order(byCol), (std::vector<std::pair<int, int>>{{2, 1}, {0, 5}, {2, 5}, {1, 9}}));
  EXPECT_EQ(byRow.m_nMaxRow, 2u);
  EXPECT_EQ(byRow.m_nMaxCol, 9u);
}

TEST(DynamicArrayTest, SettingACellAgainKeepsItsWord) {
  CDynamicArray m(true);
  m.Set(1, 2, 5.0, 7, "first");
  // A second Set of (1, 2) updates value and tag in place: no new cell appears, and the word and
  // length of the first Set remain.
  m.Set(1, 2, 6.0, 8, "second");
  ASSERT_NE(m.m_pHead, nullptr);
  EXPECT_EQ(m.m_pHead->pNext, nullptr);
  EXPECT_STREQ(m.m_pHead->pszWord, "first");
  EXPECT_EQ(m.m_pHead->nWordLength, 5);
  double value = 0;
  int tag = 0;
  EXPECT_TRUE(m.Get(1, 2, value, tag));
  EXPECT_EQ(value, 6.0);
  EXPECT_EQ(tag, 8);
}

TEST(DynamicArrayTest, MissingCellsReadAsInfinite) {
  CDynamicArray m(true);
  m.Set(3, 4, 1.5, 2, nullptr);
  double value = 0;
  int tag = 9;
  // (1, 1) lies within the maxima (3, 4), so the absent cell reads as infinite with tag 0 and Get
  // returns true; row 4 or column 5 lies beyond them, so Get returns false yet still resets value
  // and tag.
  EXPECT_TRUE(m.Get(1, 1, value, tag));
  EXPECT_EQ(value, kInfiniteValue);
  EXPECT_EQ(tag, 0);
  tag = 9;
  EXPECT_FALSE(m.Get(4, 1, value, tag));
  EXPECT_EQ(value, kInfiniteValue);
  EXPECT_EQ(tag, 0);
  EXPECT_FALSE(m.Get(1, 5, value, tag));
}

TEST(DynamicArrayTest, ClearAndCopy) {
  CDynamicArray source(false), target(false);
  source.Set(0, 1, 1.0, 1, nullptr);
  source.Set(1, 2, 2.0, 2, "w");
  target.Set(7, 7, 9.0, 0, "old");
  // CopyTo drops the target's own cell (7, 7) and takes the source's cells and maxima.
  source.CopyTo(target);
  EXPECT_EQ(Order(target), Order(source));
  EXPECT_EQ(target.m_pHead->pszWord, nullptr);
  EXPECT_EQ(target.m_pHead->nWordLength, 0);
  EXPECT_STREQ(target.m_pHead->pNext->pszWord, "w");
  EXPECT_EQ(target.m_nMaxRow, 1u);
  EXPECT_EQ(target.m_nMaxCol, 2u);
  // The copy appends after its last cell like any matrix.
  target.Set(2, 3, 3.0, 0, nullptr);
  EXPECT_EQ(Order(target).back(), (std::pair<int, int>{2, 3}));

  // Clear empties the list and the maxima but keeps the ordering, and the matrix accepts new cells
  // afterwards.
  source.Clear();
  EXPECT_EQ(source.m_pHead, nullptr);
  EXPECT_EQ(source.m_nMaxRow, 0u);
  EXPECT_EQ(source.m_nMaxCol, 0u);
  EXPECT_FALSE(source.m_bByRow);
  source.Set(0, 0, 1.0, 0, nullptr);
  EXPECT_EQ(Order(source).size(), 1u);
}

TEST(DynamicArrayTest, AgreesWithAnOrderedMapInAnyOrderOfCalls) {
  for (bool byRow : {true, false}) {
    CDynamicArray m(byRow);
    std::map<std::pair<uint32_t, uint32_t>, double> reference;  // keyed in the matrix's order
    std::mt19937 random(byRow ? 1 : 2);
    for (int step = 0; step < 3000; ++step) {
      uint32_t row = random() % 40, col = random() % 40;
      // For column order the map key is swapped, so iterating the map follows the matrix's list
      // order; the fixed seeds make every run the same.
      auto key = byRow ? std::make_pair(row, col) : std::make_pair(col, row);
      if (random() % 2 == 0) {
        m.Set(row, col, step, 0, nullptr);
        reference[key] = step;
      } else {
        double value = 0;
        int tag = 0;
        m.Get(row, col, value, tag);
        auto it = reference.find(key);
        ASSERT_EQ(value, it == reference.end() ? kInfiniteValue : it->second);
      }
      if (step == 1500) {
        m.Clear();
        reference.clear();
      }
    }
    std::vector<std::pair<int, int>> expected;
    for (const auto& [key, value] : reference) {
      expected.push_back(byRow ? std::make_pair(static_cast<int>(key.first), static_cast<int>(key.second))
                               : std::make_pair(static_cast<int>(key.second), static_cast<int>(key.first)));
    }
    EXPECT_EQ(Order(m), expected);
  }
}

}  // namespace
