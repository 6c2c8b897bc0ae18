// Depends on Bullet's allocation hook (btAlignedAllocSetCustom): Bullet's default aligned allocator
// asks the hook for a block, aligns inside it, and hands the same block back to the hook's free.
#include "host/physics/world/detail/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_set>

#include "host/physics/world/detail/bullet_version.h"

namespace host::physics {
namespace {

constexpr std::array<std::size_t, 12> k_ClassSizes{16, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024};
// Slabs are aligned to their size, so the slab a block lies in is its address rounded down. The first
// k_SlabHeader bytes of a slab say which size its blocks are.
constexpr std::size_t k_SlabSize = 64 * 1024;
constexpr std::size_t k_SlabHeader = 64;
constexpr int k_Unpooled = -1;

struct SlabHeader {
  std::size_t sizeClass;
};
static_assert(sizeof(SlabHeader) <= k_SlabHeader);

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::mutex mutex;
  std::array<FreeBlock*, k_ClassSizes.size()> free{};
  std::array<char*, k_ClassSizes.size()> uncut{};  // the rest of each class's newest slab
  std::array<char*, k_ClassSizes.size()> uncutEnd{};
  std::unordered_set<std::uintptr_t> slabs;
};

Pools& ThePools() {
  static Pools* pools = new Pools;  // never destroyed: Bullet may free blocks during static teardown
  return *pools;
}

int ClassOf(std::size_t size) {
  for (std::size_t i = 0; i < k_ClassSizes.size(); ++i)
    if (size <= k_ClassSizes[i]) return static_cast<int>(i);
  return k_Unpooled;
}

// With the lock held.
void* CutBlock(Pools& pools, std::size_t sizeClass) {
  const std::size_t size = k_ClassSizes[sizeClass];
  if (pools.uncut[sizeClass] == nullptr || pools.uncut[sizeClass] + size > pools.uncutEnd[sizeClass]) {
    auto* slab = static_cast<char*>(std::aligned_alloc(k_SlabSize, k_SlabSize));
    if (slab == nullptr) return nullptr;
    try {
      pools.slabs.insert(reinterpret_cast<std::uintptr_t>(slab));
    } catch (const std::bad_alloc&) {
      std::free(slab);
      return nullptr;
    }
    new (slab) SlabHeader{sizeClass};
    pools.uncut[sizeClass] = slab + k_SlabHeader;
    pools.uncutEnd[sizeClass] = slab + k_SlabSize;
  }
  void* block = pools.uncut[sizeClass];
  pools.uncut[sizeClass] += size;
  return block;
}

void* Allocate(std::size_t size) { return AllocateBulletMemory(size); }
void Free(void* memory) { FreeBulletMemory(memory); }

const bool g_Installed = [] {
  btAlignedAllocSetCustom(&Allocate, &Free);
  return true;
}();

}  // namespace

void* AllocateBulletMemory(std::size_t size) {
  const int sizeClass = ClassOf(size);
  Pools& pools = ThePools();
  std::lock_guard lock(pools.mutex);
  if (sizeClass == k_Unpooled) return std::malloc(size);
  const auto index = static_cast<std::size_t>(sizeClass);
  if (FreeBlock* block = pools.free[index]) {
    pools.free[index] = block->next;
    return block;
  }
  return CutBlock(pools, index);
}

void FreeBulletMemory(void* memory) {
  if (memory == nullptr) return;
  Pools& pools = ThePools();
  std::lock_guard lock(pools.mutex);
  const auto address = reinterpret_cast<std::uintptr_t>(memory);
  const std::uintptr_t slab = address & ~std::uintptr_t{k_SlabSize - 1};
  if (address - slab >= k_SlabHeader && pools.slabs.contains(slab)) {
    const std::size_t sizeClass = reinterpret_cast<const SlabHeader*>(slab)->sizeClass;
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = pools.free[sizeClass];
    pools.free[sizeClass] = block;
    return;
  }
  // A large block, or one the C heap made before the hook was in place: the C heap made both.
  std::free(memory);
}

void InstallBulletMemory() {
  static const bool installed = g_Installed;
  (void)installed;
}

}  // namespace host::physics
