/*
 * Keeps a sparse matrix of scored, tagged cells as one singly linked list, sorted row-major or
 * column-major as chosen at construction. Cells come from fixed blocks of 256 and their words from
 * byte blocks; both are reused after Clear rather than freed, so their pointers hold until the
 * next Clear. Set appends through the tail when a cell arrives after all others, and otherwise
 * walks from the head or a remembered hint cell. Get walks the same way and leaves the hint at the
 * cell before, so reads in ascending order resume where the last one stopped.
 */
#include "segmentation/DynamicArray.h"

#include <cstring>

namespace {

constexpr size_t kCellsPerBlock = 256;
constexpr size_t kWordBlockBytes = 4096;

}  // namespace

CDynamicArray::CDynamicArray(bool bByRow) : m_bByRow(bByRow) {}

CDynamicArray::~CDynamicArray() = default;

MatrixCell* CDynamicArray::NewCell(uint32_t nRow, uint32_t nCol, double dValue, int nTag, const char* pszWord) {
  const size_t block = m_nCellsUsed / kCellsPerBlock;
  // A block is allocated only when the used count passes the blocks already held, and after Clear
  // the old blocks are overwritten from the start. The arrays themselves never move, so earlier
  // cells keep their addresses as the vector grows.
  if (block == m_cellBlocks.size()) m_cellBlocks.push_back(std::make_unique<MatrixCell[]>(kCellsPerBlock));
  MatrixCell* cell = &m_cellBlocks[block][m_nCellsUsed % kCellsPerBlock];
  ++m_nCellsUsed;
  cell->nRow = static_cast<int32_t>(nRow);
  cell->nCol = static_cast<int32_t>(nCol);
  cell->dValue = dValue;
  cell->nTag = nTag;
  cell->pNext = nullptr;
  if (pszWord != nullptr) {
    const size_t length = strlen(pszWord);
    cell->pszWord = StoreWord(pszWord, length);
    cell->nWordLength = static_cast<int32_t>(length);
  } else {
    cell->pszWord = nullptr;
    cell->nWordLength = 0;
  }
  return cell;
}

char* CDynamicArray::StoreWord(const char* pszWord, size_t nLength) {
  const size_t need = nLength + 1;
  // Blocks too small for the word are passed over and not revisited until Clear. For example, a
  // 5000-character word needs 5001 bytes and gets a block of exactly that size.
  while (m_nWordBlock < m_wordBlocks.size() && m_nWordUsed + need > m_wordBlocks[m_nWordBlock].nSize) {
    ++m_nWordBlock;
    m_nWordUsed = 0;
  }
  if (m_nWordBlock == m_wordBlocks.size()) {
    const size_t size = need > kWordBlockBytes ? need : kWordBlockBytes;
    m_wordBlocks.push_back({std::make_unique<char[]>(size), size});
  }
  char* word = m_wordBlocks[m_nWordBlock].pBytes.get() + m_nWordUsed;
  memcpy(word, pszWord, nLength);
  word[nLength] = '\0';
  m_nWordUsed += need;
  return word;
}

bool CDynamicArray::SortsBefore(const MatrixCell& cell, uint32_t nRow, uint32_t nCol) const {
  uint32_t row = static_cast<uint32_t>(cell.nRow);
  uint32_t col = static_cast<uint32_t>(cell.nCol);
  // For example, by row (1,5) sorts before (2,0); by column (2,0) comes first.
  if (m_bByRow) return row < nRow || (row == nRow && col < nCol);
  return col < nCol || (col == nCol && row < nRow);
}

MatrixCell* CDynamicArray::Seek(uint32_t nRow, uint32_t nCol, MatrixCell*& previous) const {
  previous = nullptr;
  MatrixCell* cell = m_pHead;
  // The hint is a shortcut only when it lies strictly before the target. The walk leaves previous
  // at the last earlier cell, or null when the target belongs at the head.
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
  // The append path is taken only when the tail is strictly earlier; a cell at the tail's own
  // position falls through to the update below.
  if (m_pTail != nullptr && SortsBefore(*m_pTail, nRow, nCol)) {
    m_pTail->pNext = NewCell(nRow, nCol, dValue, nTag, pszWord);
    m_pTail = m_pTail->pNext;
    return 0;
  }
  MatrixCell* previous = nullptr;
  MatrixCell* cell = Seek(nRow, nCol, previous);
  // Updating an existing cell replaces its value and tag but keeps its word, ignoring pszWord.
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
  // No later cell means the new one is now last.
  if (cell == nullptr) m_pTail = fresh;
  return 0;
}

bool CDynamicArray::Get(uint32_t nRow, uint32_t nCol, double& dValue, int& nTag) const {
  dValue = kInfiniteValue;
  nTag = 0;
  // This returns false only beyond the largest row or column ever set. An absent cell inside that
  // range still returns true, with kInfiniteValue and tag 0.
  if (nRow > m_nMaxRow || nCol > m_nMaxCol) return false;
  MatrixCell* previous = nullptr;
  const MatrixCell* cell = Seek(nRow, nCol, previous);
  // The hint moves to the predecessor so that a following read further on skips the walk already
  // done.
  if (previous != nullptr) m_pHint = previous;
  if (cell != nullptr && static_cast<uint32_t>(cell->nRow) == nRow && static_cast<uint32_t>(cell->nCol) == nCol) {
    dValue = cell->dValue;
    nTag = cell->nTag;
  }
  return true;
}

void CDynamicArray::Clear() {
  // The blocks are kept, so cells and words handed out before this call will be overwritten by
  // later ones.
  m_nCellsUsed = 0;
  m_nWordBlock = 0;
  m_nWordUsed = 0;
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
  // Cells are appended to the target in this list's order, and their words are copied into the
  // target's own blocks; the target's hint stays null after Clear.
  for (const MatrixCell* cell = m_pHead; cell != nullptr; cell = cell->pNext) {
    *link = target.NewCell(static_cast<uint32_t>(cell->nRow), static_cast<uint32_t>(cell->nCol), cell->dValue, cell->nTag,
                           cell->pszWord);
    target.m_pTail = *link;
    link = &(*link)->pNext;
  }
  target.m_nMaxRow = m_nMaxRow;
  target.m_nMaxCol = m_nMaxCol;
  return target;
}
