#pragma once
// Bullet 3.24 internals relied on (bullet_version.h):
// Bullet's default aligned allocator calls the hook's free with the very block the hook's
// allocate returned (it aligns inside the block and keeps the block's address in front of what it
// hands out).
//
// Bullet's memory, kept for reuse: Bullet allocates and frees small blocks as objects come and go
// (a broadphase tree node for every collider that enters the world, contact manifolds past their
// pool), so without this every pooled agent that comes back to life would touch the heap. Blocks up
// to a kilobyte are cut from slabs of one size each and kept in free lists by size once freed; larger
// ones come from the C heap and go back to it.
//
// Installed process-wide through Bullet's allocation hook (btAlignedAllocSetCustom) while the program
// starts. A block Bullet made before the hook was in place is not one of ours: freeing it goes to
// the C heap that made it. Whether a block is ours is looked up by its address (whether it lies in one
// of our slabs), never read from memory in front of it. Thread-safe.

#include <cstddef>
#include <new>

namespace host::physics {

// Makes sure the hook is in place (it is once the program has started; calling this links it in).
void InstallBulletMemory();

// The hook's two ends, as Bullet calls them: a block of at least `size` bytes, and its release. Free
// takes any block of the C heap too.
void* AllocateBulletMemory(std::size_t size);
void FreeBulletMemory(void* memory);

// An allocator for the world's own lists that grow with a crowd (a broadphase proxy's partners): their
// blocks come from the same free lists, so a list that grows takes the block another list outgrew
// instead of going to the heap.
template <class T>
struct PooledAllocator {
  using value_type = T;
  PooledAllocator() = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) {}  // NOLINT: allocators convert implicitly

  T* allocate(std::size_t count) {
    void* block = AllocateBulletMemory(count * sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t) { FreeBulletMemory(block); }
  friend bool operator==(const PooledAllocator&, const PooledAllocator&) { return true; }
};

}  // namespace host::physics
