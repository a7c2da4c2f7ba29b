#include "segmentation/DynamicArray.h"

#include <cstring>

namespace {

MatrixCell* NewCell(uint32_t nRow, uint32_t nCol, double dValue, int nTag, const char* pszWord) {
  MatrixCell* cell = new MatrixCell;
  cell->nRow = static_cast<int32_t>(nRow);
  cell->nCol = static_cast<int32_t>(nCol);
  cell->dValue = dValue;
  cell->nTag = nTag;
  if (pszWord != nullptr) {
    size_t length = strlen(pszWord);
    cell->pszWord = new char[length + 1];
    memcpy(cell->pszWord, pszWord, length + 1);
    cell->nWordLength = static_cast<int32_t>(length);
  }
  return cell;
}

void FreeCell(MatrixCell* cell) {
  delete[] cell->pszWord;
  delete cell;
}

}  // namespace

CDynamicArray::CDynamicArray(bool bByRow) : m_bByRow(bByRow) {}

CDynamicArray::~CDynamicArray() { Clear(); }

bool CDynamicArray::SortsBefore(const MatrixCell& cell, uint32_t nRow, uint32_t nCol) const {
  uint32_t row = static_cast<uint32_t>(cell.nRow);
  uint32_t col = static_cast<uint32_t>(cell.nCol);
  if (m_bByRow) return row < nRow || (row == nRow && col < nCol);
  return col < nCol || (col == nCol && row < nRow);
}

MatrixCell* CDynamicArray::Seek(uint32_t nRow, uint32_t nCol, MatrixCell*& previous) const {
  previous = nullptr;
  MatrixCell* cell = m_pHead;
  if (m_pHint != nullptr && SortsBefore(*m_pHint, nRow, nCol)) {
    previous = m_pHint;
    cell = m_pHint->pNext;
  }
  while (cell != nullptr && SortsBefore(*cell, nRow, nCol)) {
    previous = cell;
    cell = cell->pNext;
  }
  return cell;
}

int CDynamicArray::Set(uint32_t nRow, uint32_t nCol, double dValue, int nTag, const char* pszWord) {
  if (nRow > m_nMaxRow) m_nMaxRow = nRow;
  if (nCol > m_nMaxCol) m_nMaxCol = nCol;
  if (m_pTail != nullptr && SortsBefore(*m_pTail, nRow, nCol)) {
    m_pTail->pNext = NewCell(nRow, nCol, dValue, nTag, pszWord);
    m_pTail = m_pTail->pNext;
    return 0;
  }
  MatrixCell* previous = nullptr;
  MatrixCell* cell = Seek(nRow, nCol, previous);
  if (cell != nullptr && static_cast<uint32_t>(cell->nRow) == nRow && static_cast<uint32_t>(cell->nCol) == nCol) {
    cell->dValue = dValue;
    cell->nTag = nTag;
    m_pHint = cell;
    return 0;
  }
  MatrixCell* fresh = NewCell(nRow, nCol, dValue, nTag, pszWord);
  m_pHint = fresh;
  fresh->pNext = cell;
  if (previous == nullptr) {
    m_pHead = fresh;
  } else {
    previous->pNext = fresh;
  }
  if (cell == nullptr) m_pTail = fresh;
  return 0;
}

bool CDynamicArray::Get(uint32_t nRow, uint32_t nCol, double& dValue, int& nTag) const {
  dValue = kInfiniteValue;
  nTag = 0;
  if (nRow > m_nMaxRow || nCol > m_nMaxCol) return false;
  MatrixCell* previous = nullptr;
  const MatrixCell* cell = Seek(nRow, nCol, previous);
  if (previous != nullptr) m_pHint = previous;
  if (cell != nullptr && static_cast<uint32_t>(cell->nRow) == nRow && static_cast<uint32_t>(cell->nCol) == nCol) {
    dValue = cell->dValue;
    nTag = cell->nTag;
  }
  return true;
}

void CDynamicArray::Clear() {
  MatrixCell* cell = m_pHead;
  while (cell != nullptr) {
    MatrixCell* next = cell->pNext;
    FreeCell(cell);
    cell = next;
  }
  m_pHead = nullptr;
  m_pTail = nullptr;
  m_pHint = nullptr;
  m_nMaxRow = 0;
  m_nMaxCol = 0;
}

CDynamicArray& CDynamicArray::CopyTo(CDynamicArray& target) const {
  if (&target == this) return target;
  target.Clear();
  MatrixCell** link = &target.m_pHead;
  for (const MatrixCell* cell = m_pHead; cell != nullptr; cell = cell->pNext) {
    *link = NewCell(static_cast<uint32_t>(cell->nRow), static_cast<uint32_t>(cell->nCol), cell->dValue, cell->nTag,
                    cell->pszWord);
    target.m_pTail = *link;
    link = &(*link)->pNext;
  }
  target.m_nMaxRow = m_nMaxRow;
  target.m_nMaxCol = m_nMaxCol;
  return target;
}
