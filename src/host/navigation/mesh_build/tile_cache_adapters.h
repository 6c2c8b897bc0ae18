#pragma once
// The three hooks DetourTileCache asks for: scratch memory for rebuilding a tile, how tile layers
// are stored, and the finishing touch on each rebuilt tile's polygons.

#include <cstddef>
#include <vector>

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace host::navigation {

// Scratch memory handed out front to back and dropped whole before each tile rebuild, so carving
// does not go to the system allocator once the buffer has grown to the largest tile.
class TileScratchAllocator final : public dtTileCacheAlloc {
 public:
  void reset() override;
  void* alloc(std::size_t size) override;
  void free(void*) override {}

 private:
  std::vector<std::max_align_t> m_Buffer;
  std::size_t m_Used = 0;       // in bytes
  std::size_t m_Overflow = 0;   // bytes a rebuild wanted beyond the buffer: the buffer grows at reset
  std::vector<void*> m_Spill;   // blocks taken from the heap while over the buffer
};

// Layers are kept as they are: they are small (a byte or three per cell) and copying beats any
// compression on a rebuild's critical path.
class PlainLayerStore final : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed, int maxCompressedSize,
                    int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer, int maxBufferSize,
                      int* bufferSize) override;
};

// Gives every polygon the flag of its area (see build_config.h).
class AreaFlagsProcess final : public dtTileCacheMeshProcess {
 public:
  void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace host::navigation
