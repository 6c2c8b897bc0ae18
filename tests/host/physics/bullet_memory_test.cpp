// The allocation hook under Bullet: blocks are reused by size, and a block the C heap made (as every
// block Bullet made before the hook was in place) is freed without the hook reading outside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "host/physics/world/detail/bullet_memory.h"

namespace {

using host::physics::AllocateBulletMemory;
using host::physics::FreeBulletMemory;

TEST(BulletMemoryTest, AFreedSmallBlockIsHandedOutAgainForTheSameSize) {
  void* first = AllocateBulletMemory(40);
  std::memset(first, 0xAB, 40);
  FreeBulletMemory(first);
  void* second = AllocateBulletMemory(48);  // the same size class
  EXPECT_EQ(second, first);
  FreeBulletMemory(second);
}

TEST(BulletMemoryTest, BlocksOfEverySizeAreUsableAndGoBack) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{16}, std::size_t{1000}, std::size_t{1025},
                                 std::size_t{100000}}) {
    void* block = AllocateBulletMemory(size);
    ASSERT_NE(block, nullptr) << size;
    std::memset(block, 0x5A, size);  // the sanitizer build sees a block too small
    FreeBulletMemory(block);
  }
  FreeBulletMemory(nullptr);
}

TEST(BulletMemoryTest, ABlockTheCHeapMadeIsFreedWithoutReadingInFrontOfIt) {
  // Under AddressSanitizer a read of the bytes before the block is a heap-buffer-overflow, and a
  // block kept or freed wrongly a leak or a bad free.
  for (const std::size_t size : {std::size_t{8}, std::size_t{24}, std::size_t{4096}}) {
    void* block = std::malloc(size);
    ASSERT_NE(block, nullptr);
    FreeBulletMemory(block);
  }
}

}  // namespace
