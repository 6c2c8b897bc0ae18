/*
 * Serves one tile rebuild after another: reset opens a round, alloc hands out pieces of one
 * buffer, and the layer store copies layer bytes in and out unchanged. A pointer from alloc holds
 * only until the next reset, which frees the heap blocks and may replace the buffer.
 */
#include "host/navigation/mesh_build/tile_cache_adapters.h"

#include <cstdlib>
#include <cstring>

#include <DetourNavMeshBuilder.h>

#include "host/navigation/mesh_build/build_config.h"

namespace host::navigation {

void TileScratchAllocator::reset() {
  for (void* block : m_Spill) std::free(block);
  m_Spill.clear();
  if (m_Overflow > 0) {
    // Doubling the demand leaves room for a larger tile: 1024 bytes used and 512 over give 3072,
    // then rounded up to whole max_align_t units.
    const std::size_t bytes = (m_Used + m_Overflow) * 2;
    m_Buffer.assign((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t), {});
    m_Overflow = 0;
  }
  m_Used = 0;
}

void* TileScratchAllocator::alloc(std::size_t size) {
  // Rounds up so that the next piece starts aligned too: with an alignment of 16, a request of 20
  // takes 32.
  const std::size_t aligned = (size + sizeof(std::max_align_t) - 1) & ~(sizeof(std::max_align_t) - 1);
  const std::size_t capacity = m_Buffer.size() * sizeof(std::max_align_t);
  if (m_Used + aligned <= capacity) {
    void* p = reinterpret_cast<unsigned char*>(m_Buffer.data()) + m_Used;
    m_Used += aligned;
    return p;
  }
  // m_Used stays put, so a smaller later request can still fit the buffer. The bytes count even
  // when malloc fails and null goes back, so the next reset grows the buffer all the same.
  m_Overflow += aligned;
  void* block = std::malloc(aligned);
  if (block) m_Spill.push_back(block);
  return block;
}

dtStatus PlainLayerStore::compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                                   int maxCompressedSize, int* compressedSize) {
  // maxCompressedSize returns the input size, so a buffer sized by it passes this check.
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus PlainLayerStore::decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                                     int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

void AreaFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = AreaFlags(polyAreas[i]);
}

}  // namespace host::navigation
