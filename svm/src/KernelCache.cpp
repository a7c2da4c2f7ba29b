/*
 * Keeps kernel rows K(owner, column example) for the learner in one float buffer, each row
 * nColumnCount values long. StoreKernelRow fills a row for an example; the slot comes from
 * ReserveCacheRow, which evicts the row with the oldest time when the cache is full.
 * FetchKernelRow reads a cached row, stamping it with nClock, or computes the values.
 * DropCacheColumns removes the columns of inactive examples, so more rows fit. The caller advances
 * nClock; RebaseCacheClock shifts the stored times.
 */
#include "KernelCache.h"

#include <algorithm>

#include "Kernel.h"

namespace svm_internal {

void CreateKernelCache(KernelRowCache& cache, int n, int nMegabytes) {
  const size_t nExamples = static_cast<size_t>(std::max(n, 0));
  const long long nBytes = static_cast<long long>(std::max(nMegabytes, 0)) * (1LL << 20);
  // Four bytes per value; 40 megabytes give 41943040 / 4 = 10485760 values, capped at the int32
  // maximum.
  cache.nValueCapacity = static_cast<int32_t>(std::min<long long>(nBytes / 4, 0x7fffffffLL));
  cache.pBuffer.reset(new float[static_cast<size_t>(cache.nValueCapacity)]);
  cache.pExampleSlot.assign(nExamples, -1);
  cache.pSlotTime.assign(nExamples, 0);
  cache.pSlotUsed.assign(nExamples, 0);
  cache.pSlotOwner.assign(nExamples, -1);
  cache.pColumnToExample.resize(nExamples);
  cache.pExampleToColumn.resize(nExamples);
  for (int e = 0; e < n; ++e) {
    cache.pColumnToExample[static_cast<size_t>(e)] = e;
    cache.pExampleToColumn[static_cast<size_t>(e)] = e;
  }
  cache.nColumnCount = n;
  // At most one row per example: 10485760 values with n = 5000 give 2097 rows, with n = 1000 only
  // 1000.
  cache.nRowCapacity = n > 0 ? std::min(cache.nValueCapacity / n, n) : 0;
  cache.nRowsUsed = 0;
  cache.nClock = 0;
}

void RebaseCacheClock(KernelRowCache& cache) {
  int nNewest = 0;
  // nNewest starts at 0, so times that are all at or below zero stay unchanged.
  for (int s = 0; s < cache.nRowCapacity; ++s) nNewest = std::max(nNewest, cache.pSlotTime[static_cast<size_t>(s)]);
  for (int s = 0; s < cache.nRowCapacity; ++s) cache.pSlotTime[static_cast<size_t>(s)] -= nNewest;
}

int EvictOldestRow(KernelRowCache& cache) {
  int nOldest = -1;
  // Starting above the clock lets any occupied slot qualify; the strict comparison keeps the
  // lowest slot among equal times.
  long long nOldestTime = static_cast<long long>(cache.nClock) + 1;
  for (int s = 0; s < cache.nRowCapacity; ++s) {
    if (cache.pSlotOwner[static_cast<size_t>(s)] != -1 && cache.pSlotTime[static_cast<size_t>(s)] < nOldestTime) {
      nOldestTime = cache.pSlotTime[static_cast<size_t>(s)];
      nOldest = s;
    }
  }
  if (nOldest < 0) return 0;
  const size_t s = static_cast<size_t>(nOldest);
  cache.pSlotUsed[s] = 0;
  --cache.nRowsUsed;
  // The evicted owner has no slot afterwards, so FetchKernelRow computes its values again.
  cache.pExampleSlot[static_cast<size_t>(cache.pSlotOwner[s])] = -1;
  cache.pSlotOwner[s] = -1;
  return 1;
}

namespace {

// Takes the lowest free usable slot; -1 when the cache is full.
int TakeFreeSlot(KernelRowCache& cache) {
  if (cache.nRowsUsed >= cache.nRowCapacity) return -1;
  for (int s = 0; s < cache.nRowCapacity; ++s) {
    if (!cache.pSlotUsed[static_cast<size_t>(s)]) {
      cache.pSlotUsed[static_cast<size_t>(s)] = 1;
      ++cache.nRowsUsed;
      return s;
    }
  }
  return -1;
}

}  // namespace

float* ReserveCacheRow(KernelRowCache& cache, int nExample) {
  int nSlot = TakeFreeSlot(cache);
  // A single retry suffices, because an eviction frees exactly one slot.
  if (nSlot < 0 && EvictOldestRow(cache)) nSlot = TakeFreeSlot(cache);
  // When no slot can be had, -1 is recorded, so the example stays uncached.
  cache.pExampleSlot[static_cast<size_t>(nExample)] = nSlot;
  if (nSlot < 0) return nullptr;
  cache.pSlotOwner[static_cast<size_t>(nSlot)] = nExample;
  cache.pSlotTime[static_cast<size_t>(nSlot)] = cache.nClock;
  return cache.Row(nSlot);
}

void DropCacheColumns(KernelRowCache& cache, int n, int nMax, const int32_t* pActive) {
  std::vector<char> keep(static_cast<size_t>(n), 1);
  int nDropped = 0;
  // Only the first nMax inactive examples, in column order, lose their column.
  for (int c = 0; c < cache.nColumnCount && nDropped < nMax; ++c) {
    const int e = cache.pColumnToExample[static_cast<size_t>(c)];
    if (!pActive[e]) {
      keep[static_cast<size_t>(e)] = 0;
      ++nDropped;
    }
  }
  // Repack every usable row with the kept columns only, rows one after another.
  size_t nTo = 0;
  // Moving values in place is sound because the write position never passes the read position.
  // Free slots are repacked as well.
  for (int s = 0; s < cache.nRowCapacity; ++s) {
    const size_t nFrom = static_cast<size_t>(s) * static_cast<size_t>(cache.nColumnCount);
    for (int c = 0; c < cache.nColumnCount; ++c) {
      if (keep[static_cast<size_t>(cache.pColumnToExample[static_cast<size_t>(c)])]) {
        cache.pBuffer[nTo++] = cache.pBuffer[nFrom + static_cast<size_t>(c)];
      }
    }
  }
  int nColumns = 0;
  for (int e = 0; e < n; ++e) {
    // The check on the old column keeps out examples dropped by an earlier call.
    if (keep[static_cast<size_t>(e)] && cache.pExampleToColumn[static_cast<size_t>(e)] != -1) {
      cache.pColumnToExample[static_cast<size_t>(nColumns)] = e;
      cache.pExampleToColumn[static_cast<size_t>(e)] = nColumns++;
    } else {
      cache.pExampleToColumn[static_cast<size_t>(e)] = -1;
    }
  }
  cache.nColumnCount = nColumns;
  // When no columns are left, every row is empty, so capacity falls back to n.
  cache.nRowCapacity = nColumns > 0 ? std::min(cache.nValueCapacity / nColumns, n) : n;
}

void StoreKernelRow(KernelRowCache& cache, const SvmDoc* pDocs, int nExample, const KernelSettings& kernel,
                    KernelTally& tally) {
  if (cache.pExampleSlot[static_cast<size_t>(nExample)] != -1) return;
  float* row = ReserveCacheRow(cache, nExample);
  if (!row) return;
  const int l = cache.pExampleToColumn[static_cast<size_t>(nExample)];
  for (int c = 0; c < cache.nColumnCount; ++c) {
    const int k = cache.pColumnToExample[static_cast<size_t>(c)];
    const int nSlot = cache.pExampleSlot[static_cast<size_t>(k)];
    // By symmetry, K(nExample, k) is read from k's row at nExample's column. The diagonal, and any
    // example without a column, is computed.
    if (nSlot != -1 && l != -1 && k != nExample) {
      row[c] = cache.Row(nSlot)[l];
    } else {
      row[c] = Kernel(kernel, pDocs[nExample], pDocs[k], tally);
    }
  }
}

void FetchKernelRow(KernelRowCache* pCache, const SvmDoc* pDocs, int nExample, const int* pList, float* pRow,
                    const KernelSettings& kernel, KernelTally& tally) {
  const int nSlot = pCache ? pCache->pExampleSlot[static_cast<size_t>(nExample)] : -1;
  if (nSlot == -1) {
    // Without a cache or a cached row, every listed value is computed.
    for (; *pList >= 0; ++pList) pRow[*pList] = Kernel(kernel, pDocs[nExample], pDocs[*pList], tally);
    return;
  }
  pCache->pSlotTime[static_cast<size_t>(nSlot)] = pCache->nClock;
  const float* row = pCache->Row(nSlot);
  for (; *pList >= 0; ++pList) {
    const int c = pCache->pExampleToColumn[static_cast<size_t>(*pList)];
    // Examples whose columns were dropped have no cached value and are computed.
    pRow[*pList] = c != -1 ? row[c] : Kernel(kernel, pDocs[nExample], pDocs[*pList], tally);
  }
}

}  // namespace svm_internal
