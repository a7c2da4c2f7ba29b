/*
 * Checks CLargeBlock: Allocate gives zeroed, writable memory of exactly the asked size, including
 * zero, and each call replaces the last block. The data is aligned for 64-bit values, and Free may
 * run twice, leaving null data and size zero.
 */
#include "platform/LargeBlock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(LargeBlockTest, GivesZeroedWritableMemoryOfAnySize) {
  CLargeBlock block;
  EXPECT_EQ(block.Data(), nullptr);
  for (size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{5} << 20}) {
    ASSERT_TRUE(block.Allocate(size)) << size;
    ASSERT_EQ(block.Size(), size);
    if (size == 0) continue;
    ASSERT_NE(block.Data(), nullptr);
    EXPECT_EQ(block.Data()[0], 0);
    EXPECT_EQ(block.Data()[size - 1], 0);
    block.Data()[0] = 1;
    block.Data()[size - 1] = 2;
    EXPECT_EQ(block.Data()[size - 1], 2);
  }
  // Memory for tables of 64-bit values is aligned for them.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block.Data()) % alignof(uint64_t), 0u);
  block.Free();
  block.Free();
  EXPECT_EQ(block.Data(), nullptr);
  EXPECT_EQ(block.Size(), 0u);
}

}  // namespace
