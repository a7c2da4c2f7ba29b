#include <gtest/gtest.h>

#include "SvmTestSupport.h"

namespace {

using namespace svm_internal;

TEST(KernelCacheTest, CapacityFollowsTheExampleCount) {
  KernelRowCache cache;
  CreateKernelCache(cache, 1000, 40);
  EXPECT_EQ(cache.nRowCapacity, 1000);
  EXPECT_EQ(cache.nColumnCount, 1000);
  CreateKernelCache(cache, 5000, 40);
  EXPECT_EQ(cache.nValueCapacity, 40 * 1048576 / 4);
  EXPECT_EQ(cache.nRowCapacity, 2097);
}

TEST(KernelCacheTest, EvictsTheOldestRowThenTheLowestSlot) {
  KernelRowCache cache;
  CreateKernelCache(cache, 5000, 40);
  for (int e = 0; e < 2097; ++e) {
    cache.nClock = e < 1000 ? 5 : 7;  // rows 0 .. 999 share the oldest time
    ASSERT_NE(ReserveCacheRow(cache, e), nullptr);
  }
  EXPECT_EQ(cache.nRowsUsed, 2097);
  cache.pSlotTime[3] = 2;  // slot 3 becomes the oldest
  cache.nClock = 9;
  ASSERT_NE(ReserveCacheRow(cache, 4000), nullptr);
  EXPECT_EQ(cache.pExampleSlot[3], -1);
  EXPECT_EQ(cache.pExampleSlot[4000], 3);
  ASSERT_NE(ReserveCacheRow(cache, 4001), nullptr);
  EXPECT_EQ(cache.pExampleSlot[0], -1);  // then the lowest slot among the equal oldest times
  EXPECT_EQ(cache.pExampleSlot[4001], 0);
  EXPECT_EQ(cache.pSlotTime[0], 9);
}

TEST(KernelCacheTest, EvictionSkipsTimesAboveTheClockAndRebaseKeepsOrder) {
  KernelRowCache cache;
  CreateKernelCache(cache, 3, 40);
  cache.nClock = 4;
  ReserveCacheRow(cache, 0);
  cache.nClock = 8;
  ReserveCacheRow(cache, 1);
  RebaseCacheClock(cache);
  EXPECT_EQ(cache.pSlotTime[0], -4);
  EXPECT_EQ(cache.pSlotTime[1], 0);
  cache.nClock = -5;  // no time is at or below the clock
  EXPECT_EQ(EvictOldestRow(cache), 0);
  cache.nClock = 1;
  EXPECT_EQ(EvictOldestRow(cache), 1);
  EXPECT_EQ(cache.pExampleSlot[0], -1);
  EXPECT_EQ(cache.nRowsUsed, 1);
}

TEST(KernelCacheTest, NewRowCopiesValuesOfCachedRows) {
  KernelTally tally;
  KernelSettings kernel;
  kernel.nKernelType = 2;
  std::vector<SvmDoc> docs;
  for (int i = 0; i < 10; ++i) docs.push_back(MakeDoc({{i % 3 + 1, 0.5 + 0.05 * i}, {7, 0.1 * i}}, i));
  KernelRowCache cache;
  CreateKernelCache(cache, 10, 1);
  StoreKernelRow(cache, docs.data(), 3, kernel, tally);
  StoreKernelRow(cache, docs.data(), 8, kernel, tally);
  EXPECT_EQ(tally.nEvaluations, 19);  // row 8 copies K(3, 8)
  StoreKernelRow(cache, docs.data(), 5, kernel, tally);
  EXPECT_EQ(tally.nEvaluations, 27);  // K(3, 5) and K(8, 5) copied, K(5, 5) computed
  StoreKernelRow(cache, docs.data(), 5, kernel, tally);
  EXPECT_EQ(tally.nEvaluations, 27);  // already cached
  const float* row = cache.Row(cache.pExampleSlot[5]);
  for (int c = 0; c < 10; ++c) EXPECT_EQ(row[c], Kernel(kernel, docs[5], docs[c], tally)) << c;
}

// The values of a row pass the kernel's check, stored in the cache or
// computed for want of a slot: under 1 / <a, b> the row of a document that
// is orthogonal to another one notes a value that is not finite.
TEST(KernelCacheTest, RowsNoteAValueThatIsNotFinite) {
  KernelSettings kernel;
  kernel.nKernelType = 1;
  kernel.nPolyDegree = -1;
  std::vector<SvmDoc> docs;
  for (int i = 0; i < 4; ++i) docs.push_back(MakeDoc({{1, 0.5}, {i + 2, 0.5}}, i));
  docs.push_back(MakeDoc({{9, 1.0}}, 4));  // orthogonal to every other document
  const int all[] = {0, 1, 2, 3, 4, -1}, sharing[] = {0, 1, 2, 3, -1};
  struct Case {
    const char* name;
    int nMegabytes;  // 0: no slot, the row is fetched over `pList`
    int nExample;
    const int* pList;
    bool bNotFinite;
  } const cases[] = {
      {"a cached row", 1, 0, nullptr, true},
      {"the cached row of the document orthogonal to the others", 1, 4, nullptr, true},
      {"a row without a slot", 0, 0, all, true},
      {"a row without a slot over documents sharing a feature", 0, 1, sharing, false},
  };
  for (const Case& c : cases) {
    KernelRowCache cache;
    CreateKernelCache(cache, 5, c.nMegabytes);
    std::vector<float> row(5, 0.0f);
    KernelTally tally;
    if (c.nMegabytes) {
      StoreKernelRow(cache, docs.data(), c.nExample, kernel, tally);
      ASSERT_NE(cache.pExampleSlot[static_cast<size_t>(c.nExample)], -1) << c.name;
    } else {
      FetchKernelRow(&cache, docs.data(), c.nExample, c.pList, row.data(), kernel, tally);
    }
    EXPECT_EQ(tally.bNotFinite, c.bNotFinite) << c.name;
  }
}

TEST(KernelCacheTest, DroppingColumnsRepacksTheRows) {
  KernelRowCache cache;
  CreateKernelCache(cache, 5000, 40);
  std::vector<int32_t> active(5000, 1);
  for (int e = 0; e < 700; ++e) active[static_cast<size_t>(e * 7)] = 0;
  DropCacheColumns(cache, 5000, 600, active.data());
  EXPECT_EQ(cache.nColumnCount, 4400);
  EXPECT_EQ(cache.nRowCapacity, 2383);
  EXPECT_EQ(cache.pExampleToColumn[7 * 599], -1);
  EXPECT_NE(cache.pExampleToColumn[7 * 600], -1);  // beyond the 600 columns to remove

  KernelRowCache small;
  CreateKernelCache(small, 6, 1);
  for (int e = 0; e < 6; ++e) {
    float* row = ReserveCacheRow(small, e);
    for (int c = 0; c < 6; ++c) row[c] = static_cast<float>(10 * e + c);
  }
  const int32_t smallActive[6] = {1, 0, 1, 1, 0, 1};
  DropCacheColumns(small, 6, 10, smallActive);
  ASSERT_EQ(small.nColumnCount, 4);
  const float expected[4] = {50, 52, 53, 55};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(small.Row(small.pExampleSlot[5])[c], expected[c]);
  EXPECT_EQ(small.pColumnToExample[2], 3);
}

}  // namespace
