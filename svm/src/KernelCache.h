#pragma once
// Rows of kernel values K(owner, column example) in one fixed buffer of
// single-precision values, replaced least recently used first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct KernelRowCache {
  KernelRowCache() = default;
  KernelRowCache(const KernelRowCache&) = delete;
  KernelRowCache& operator=(const KernelRowCache&) = delete;

  std::vector<int32_t> pExampleSlot;      // slot holding the example's row, or -1
  std::unique_ptr<float[]> pBuffer;       // the rows, nColumnCount values each
  std::vector<int32_t> pSlotOwner;        // owner of each slot, or -1
  std::vector<int32_t> pColumnToExample;  // example of each column
  std::vector<int32_t> pExampleToColumn;  // column of each example, or -1
  std::vector<int32_t> pSlotTime;         // cache clock at the slot's last use
  std::vector<int32_t> pSlotUsed;         // 1 occupied, 0 free
  int32_t nRowsUsed = 0;                  // occupied slots
  int32_t nRowCapacity = 0;               // usable slots
  int32_t nClock = 0;                     // the driver's iteration
  int32_t nColumnCount = 0;               // columns of every row
  int32_t nValueCapacity = 0;             // values the buffer holds

  // Returns the row of `nSlot`.
  float* Row(int nSlot) { return pBuffer.get() + static_cast<size_t>(nSlot) * static_cast<size_t>(nColumnCount); }
};

struct KernelSettings;
struct KernelTally;
struct SvmDoc;

namespace svm_internal {

// Builds an empty cache of `nMegabytes` for `n` examples, every example a column.
void CreateKernelCache(KernelRowCache& cache, int n, int nMegabytes);

// Makes the newest slot time 0 and every other one negative.
void RebaseCacheClock(KernelRowCache& cache);

// Frees the occupied usable slot with the oldest time (the lowest slot among
// equal times). Returns 1 when a slot was freed, 0 when none is occupied.
int EvictOldestRow(KernelRowCache& cache);

// Gives example `nExample` a row to fill, evicting the oldest row when the
// cache is full. Returns the row, or nullptr when no slot can be had.
float* ReserveCacheRow(KernelRowCache& cache, int nExample);

// Removes the columns of up to `nMax` inactive examples (pActive[e] == 0)
// and repacks the rows, so that more rows fit.
void DropCacheColumns(KernelRowCache& cache, int n, int nMax, const int32_t* pActive);

// Gives `nExample` a cached row of K(nExample, column example) over every
// column, unless it has one or no slot can be had: values another cached
// row holds are copied, the others computed and counted in `tally`.
void StoreKernelRow(KernelRowCache& cache, const SvmDoc* pDocs, int nExample, const KernelSettings& kernel,
                    KernelTally& tally);

// Writes K(nExample, j) into pRow[j] for every j of the list ended by -1:
// from the cached row of `nExample` where it has the column (the row's time
// becomes the clock's), computed and counted in `tally` elsewhere.
void FetchKernelRow(KernelRowCache* pCache, const SvmDoc* pDocs, int nExample, const int* pList, float* pRow,
                    const KernelSettings& kernel, KernelTally& tally);

}  // namespace svm_internal
