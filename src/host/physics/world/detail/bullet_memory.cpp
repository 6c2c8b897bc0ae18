#include "host/physics/world/detail/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace host::physics {
namespace {

// Every block made here starts with this header; the block handed to Bullet follows it.
struct alignas(16) Header {
  std::uint64_t magic;
  std::int32_t sizeClass;  // index into k_ClassSizes, or k_Unpooled
  std::int32_t unused;
};
static_assert(sizeof(Header) == 16);

constexpr std::uint64_t k_Magic = 0x6b7c3e1d52a9f00dULL;
constexpr std::int32_t k_Unpooled = -1;
constexpr std::array<std::size_t, 12> k_ClassSizes{16, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024};

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::mutex mutex;
  std::array<FreeBlock*, k_ClassSizes.size()> free{};
};

Pools& ThePools() {
  static Pools* pools = new Pools;  // never destroyed: Bullet may free blocks during static teardown
  return *pools;
}

std::int32_t ClassOf(std::size_t size) {
  for (std::size_t i = 0; i < k_ClassSizes.size(); ++i)
    if (size <= k_ClassSizes[i]) return static_cast<std::int32_t>(i);
  return k_Unpooled;
}

void* Allocate(std::size_t size) {
  const std::int32_t sizeClass = ClassOf(size);
  if (sizeClass != k_Unpooled) {
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    if (FreeBlock* block = pools.free[static_cast<std::size_t>(sizeClass)]) {
      pools.free[static_cast<std::size_t>(sizeClass)] = block->next;
      return block;
    }
  }
  const std::size_t payload = sizeClass != k_Unpooled ? k_ClassSizes[static_cast<std::size_t>(sizeClass)] : size;
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + payload));
  if (header == nullptr) return nullptr;
  header->magic = k_Magic;
  header->sizeClass = sizeClass;
  return header + 1;
}

void Free(void* memory) {
  if (memory == nullptr) return;
  Header* header = static_cast<Header*>(memory) - 1;
  if (header->magic != k_Magic) {
    std::free(memory);  // made by the C heap before the hook was in place
    return;
  }
  if (header->sizeClass == k_Unpooled) {
    header->magic = 0;  // the C heap may hand this memory to someone else
    std::free(header);
    return;
  }
  Pools& pools = ThePools();
  std::lock_guard lock(pools.mutex);
  auto* block = static_cast<FreeBlock*>(memory);
  block->next = pools.free[static_cast<std::size_t>(header->sizeClass)];
  pools.free[static_cast<std::size_t>(header->sizeClass)] = block;
}

// Bullet's default aligned allocator asks these for its blocks and aligns inside them.
const bool g_Installed = [] {
  btAlignedAllocSetCustom(&Allocate, &Free);
  return true;
}();

}  // namespace

void InstallBulletMemory() {
  static const bool installed = g_Installed;
  (void)installed;
}

}  // namespace host::physics
