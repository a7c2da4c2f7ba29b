#pragma once
// The sparse matrix of the segmenter's graphs: one singly linked list of
// cells kept strictly ascending either row-first (by row, then column) or
// column-first (by column, then row), rows and columns compared unsigned.
// Graph algorithms walk the list directly from m_pHead in its order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The value of a cell that does not exist: the segmenter's infinite cost.
inline constexpr double kInfiniteValue = 10000.0;

// One cell of a CDynamicArray.
struct MatrixCell {
  int32_t nCol = 0;
  int32_t nRow = 0;
  double dValue = 0.0;       // a frequency or a cost
  int32_t nTag = 0;          // a tag code
  int32_t nWordLength = 0;   // byte length of pszWord, 0 when there is none
  char* pszWord = nullptr;   // the cell's word (NUL-terminated, owned by the matrix), or null
  MatrixCell* pNext = nullptr;
};

class CDynamicArray {
 public:
  // An empty matrix; `bByRow` fixes the ordering: true row-first, false column-first.
  explicit CDynamicArray(bool bByRow);
  virtual ~CDynamicArray();
  CDynamicArray(const CDynamicArray&) = delete;
  CDynamicArray& operator=(const CDynamicArray&) = delete;

  // Sets cell (nRow, nCol). An existing cell gets the new value and tag and
  // keeps its word; a new cell gets a copy of `pszWord` (null: no word).
  // The maxima grow to cover the cell. Returns 0.
  int Set(uint32_t nRow, uint32_t nCol, double dValue, int nTag, const char* pszWord);

  // Reads value and tag of cell (nRow, nCol); a missing cell reads as
  // kInfiniteValue and tag 0. Returns false (with those same outputs) when
  // the row or the column lies beyond the maxima, true otherwise.
  bool Get(uint32_t nRow, uint32_t nCol, double& dValue, int& nTag) const;

  // Removes every cell; the maxima become 0, the ordering stays. The memory
  // of the cells and words is kept for the cells set afterwards.
  void Clear();

  // Clears `target` and gives it this matrix's maxima and a copy of every
  // cell in list order. Both must use the same ordering. Returns `target`.
  CDynamicArray& CopyTo(CDynamicArray& target) const;

  uint32_t m_nMaxCol = 0;   // largest column set since the last clearing
  uint32_t m_nMaxRow = 0;   // largest row set since the last clearing
  bool m_bByRow;            // true: cells sorted by (row, column)
  MatrixCell* m_pHead = nullptr;

 private:
  // True when cell (row, col) sorts before (nRow, nCol) in this ordering.
  bool SortsBefore(const MatrixCell& cell, uint32_t nRow, uint32_t nCol) const;

  // Walks from the head, or from the hint when the cell sought sorts after
  // it, to the first cell that does not sort before (nRow, nCol); `previous`
  // receives the cell before it (null at the head).
  MatrixCell* Seek(uint32_t nRow, uint32_t nCol, MatrixCell*& previous) const;

  // Takes a fresh cell (with a copy of `pszWord`) from the storage.
  MatrixCell* NewCell(uint32_t nRow, uint32_t nCol, double dValue, int nTag, const char* pszWord);
  // Copies the `nLength` bytes of `pszWord` and a NUL into the word storage.
  char* StoreWord(const char* pszWord, size_t nLength);

  MatrixCell* m_pTail = nullptr;  // the last cell, so that cells set in order append at once
  // A cell reached lately. Cells are freed only by Clear, which resets it, so
  // it always points into the list; look-ups in ascending order start there.
  mutable MatrixCell* m_pHint = nullptr;

  // Cells and words live in blocks that Clear keeps, so that a matrix filled
  // again for every sentence allocates only while it grows. Blocks are never
  // moved, so pointers into them stay valid until Clear.
  std::vector<std::unique_ptr<MatrixCell[]>> m_cellBlocks;
  size_t m_nCellsUsed = 0;  // cells handed out since the last Clear
  struct WordBlock {
    std::unique_ptr<char[]> pBytes;
    size_t nSize = 0;
  };
  std::vector<WordBlock> m_wordBlocks;
  size_t m_nWordBlock = 0;  // the block words are copied into now
  size_t m_nWordUsed = 0;   // bytes used in it
};
