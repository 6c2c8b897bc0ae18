#pragma once
// Bullet's memory, kept for reuse: Bullet allocates and frees small blocks as objects come and go
// (a broadphase tree node for every collider that enters the world, contact manifolds past their
// pool), so without this every pooled agent that comes back to life would touch the heap. Blocks up
// to a few hundred bytes are kept in free lists by size once freed and handed out again; larger ones
// go straight to the C heap.
//
// Installed process-wide through Bullet's allocation hook before main runs (the hook must be in
// place before Bullet makes its first block); blocks that were made without it are still freed
// correctly. Thread-safe.

namespace host::physics {

// Makes sure the hook is in place (it is once the program has started; calling this links it in).
void InstallBulletMemory();

}  // namespace host::physics
