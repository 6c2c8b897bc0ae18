/*
 * Turns level geometry into a Detour navigation mesh in two stages: TileRasteriser voxelises each
 * tile into height layers, then a tile cache takes those layers and generates the mesh tiles from
 * them. Build() owns the layer buffers until the cache accepts them, so an exit before that frees
 * them by hand, while a later one leaves it to Reset(). Update() and PolygonCount() work on
 * whatever the last Build() left and cope with an empty mesh.
 */
#include "host/navigation/mesh_build/build_tiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <Recast.h>
#include <fmt/format.h>

#include "host/navigation/mesh_build/build_config.h"
#include "host/navigation/mesh_build/rasterise_tile.h"

namespace host::navigation {

namespace {

// Polygon references are 32 bits: tile bits + polygon bits + at least 10 bits of salt.
constexpr int k_RefBits = 22;
// The largest level the mesh covers, in tiles per side (so a mistaken huge box cannot take
// gigabytes).
constexpr int k_MaxTilesPerSide = 512;

// Smallest number of bits that can number `count` items: 5 needs 3, 4 needs 2, and 1 needs 0.
int BitsFor(unsigned int count) {
  int bits = 0;
  while ((1u << bits) < count) ++bits;
  return bits;
}

// Recast reports through a context; its log is off, failures come back as return values.
class QuietContext final : public rcContext {
 public:
  QuietContext() : rcContext(false) {}
};

}  // namespace

TiledNavMesh::TiledNavMesh() = default;
TiledNavMesh::~TiledNavMesh() { Reset(); }

void TiledNavMesh::Reset() {
  // Both Detour calls accept null, so this also clears a half-finished build. The cache frees the
  // layers it has taken over.
  dtFreeTileCache(m_TileCache);
  m_TileCache = nullptr;
  dtFreeNavMesh(m_NavMesh);
  m_NavMesh = nullptr;
  m_LayerCount = 0;
}

std::optional<std::string> TiledNavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings) {
  // The old mesh goes first, so even the earliest error return leaves nothing built.
  Reset();
  if (geometry.empty()) return std::string("navigation build: there is no geometry to build from (no collider or box)");
  for (std::size_t i = 0; i < geometry.triangleAreas().size(); ++i) {
    const int area = geometry.triangleAreas()[i];
    if (area < 0 || area >= k_MaxAreas)
      return fmt::format("navigation build: triangle {} has area {}; areas are 0 to {}", i, area, k_MaxAreas - 1);
  }
  const VoxelConfig config = MakeVoxelConfig(settings);
  const float tileWorld = static_cast<float>(config.tileSize) * config.cellSize;
  // Recast rounds a floor's height up to the next voxel; starting the voxel grid just under a whole
  // cell below the geometry puts floors that lie on the cell grid (whole units, usually) within a
  // hair of their true height instead of a cell above it.
  glm::vec3 origin = geometry.boundsMin();
  // With 0.1 cells and the lowest floor at 0, the grid starts at -0.099; the floor lies 0.99 cells
  // up, rounds to 1 and ends at 0.001.
  origin.y -= config.cellHeight * 0.99f;
  const glm::vec3 top = geometry.boundsMax();
  // With 48 cells of 0.2 a tile is 9.6 units wide, so a level 20 units wide takes 3. A level with
  // no extent along an axis still gets one tile.
  const int tilesX = std::max(1, static_cast<int>(std::ceil((top.x - origin.x) / tileWorld)));
  const int tilesZ = std::max(1, static_cast<int>(std::ceil((top.z - origin.z) / tileWorld)));
  if (tilesX > k_MaxTilesPerSide || tilesZ > k_MaxTilesPerSide)
    return fmt::format("navigation build: the geometry spans {} x {} tiles of {} units; at most {} per side (is "
                       "something far away, or cellSize too small?)",
                       tilesX, tilesZ, tileWorld, k_MaxTilesPerSide);

  // Voxelise every tile into its layers.
  QuietContext context;
  TileRasteriser rasteriser(geometry, config, origin, top, tilesX, tilesZ);
  std::vector<TileLayerData> layers;
  // TileLayerData has no destructor, so error returns must free the buffers themselves.
  auto freeLayers = [&layers] {
    for (TileLayerData& l : layers) dtFree(l.data);
    layers.clear();
  };
  std::string error;
  for (int z = 0; z < tilesZ; ++z)
    for (int x = 0; x < tilesX; ++x)
      if (!rasteriser.Rasterise(context, x, z, layers, error)) {
        // Tiles done earlier, and layers of the failed tile itself, may already be in the list.
        freeLayers();
        return error;
      }
  if (layers.empty()) return std::string("navigation build: no walkable ground (nothing flat enough and wide enough for the agent)");

  // A single layer needs 0 bits by count; it is given 1.
  const int tileBits = std::max(1, BitsFor(static_cast<unsigned int>(layers.size())));
  // At most 14 tile bits (16384 layers) pass, which leaves at least 8 bits, or 256 polygons per
  // tile.
  if (tileBits > k_RefBits - 8) {
    freeLayers();
    return fmt::format("navigation build: {} tile layers are too many for one mesh", layers.size());
  }
  // 100 layers take 7 bits and leave 15, or 32768 polygons per tile; 20 layers take 5 and would
  // leave 17, cut to 16.
  const int polyBits = std::min(k_RefBits - tileBits, 16);

  dtTileCacheParams cacheParams{};
  cacheParams.orig[0] = origin.x;
  cacheParams.orig[1] = origin.y;
  cacheParams.orig[2] = origin.z;
  cacheParams.cs = config.cellSize;
  cacheParams.ch = config.cellHeight;
  cacheParams.width = config.tileSize;
  cacheParams.height = config.tileSize;
  // The cache expects agent sizes in world units, so they come from `settings`; `config` holds
  // them in cells.
  cacheParams.walkableHeight = settings.agentHeight;
  cacheParams.walkableRadius = settings.agentRadius;
  cacheParams.walkableClimb = settings.maxClimb;
  cacheParams.maxSimplificationError = config.maxSimplificationError;
  cacheParams.maxTiles = 1 << tileBits;
  cacheParams.maxObstacles = std::max(1, settings.maxObstacles);

  m_TileCache = dtAllocTileCache();
  // The cache keeps pointers to these three members, so they must outlive it and this object must
  // not move.
  if (!m_TileCache || dtStatusFailed(m_TileCache->init(&cacheParams, &m_Allocator, &m_Store, &m_Process))) {
    freeLayers();
    Reset();
    return std::string("navigation build: the tile cache could not be created (out of memory?)");
  }

  dtNavMeshParams meshParams{};
  meshParams.orig[0] = origin.x;
  meshParams.orig[1] = origin.y;
  meshParams.orig[2] = origin.z;
  meshParams.tileWidth = tileWorld;
  meshParams.tileHeight = tileWorld;
  // Each layer becomes a mesh tile of its own, so the mesh needs as many slots as the cache.
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << polyBits;
  m_NavMesh = dtAllocNavMesh();
  if (!m_NavMesh || dtStatusFailed(m_NavMesh->init(&meshParams))) {
    freeLayers();
    Reset();
    return std::string("navigation build: the navigation mesh could not be created (out of memory?)");
  }

  for (std::size_t i = 0; i < layers.size(); ++i) {
    // The flag hands the buffer to the cache, but only on success. If layer i fails, it and those
    // after it are still ours to free; the earlier ones go with the cache in Reset().
    if (dtStatusFailed(m_TileCache->addTile(layers[i].data, layers[i].size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      for (std::size_t j = i; j < layers.size(); ++j) dtFree(layers[j].data);
      Reset();
      return std::string("navigation build: a tile layer could not be stored");
    }
  }
  m_LayerCount = static_cast<int>(layers.size());
  // One call builds all layers stored at (x, z); a tile without layers simply succeeds.
  for (int z = 0; z < tilesZ; ++z)
    for (int x = 0; x < tilesX; ++x)
      if (dtStatusFailed(m_TileCache->buildNavMeshTilesAt(x, z, m_NavMesh))) {
        Reset();
        return fmt::format("navigation build: tile ({}, {}) has more polygons than a tile can hold; use a smaller "
                           "tileSize",
                           x, z);
      }
  return std::nullopt;
}

void TiledNavMesh::Update(int maxTiles, bool& done) {
  // Without a cache nothing can be pending, so the answer is already "done".
  done = true;
  if (!m_TileCache) return;
  // Each update() takes pending obstacle requests and rebuilds one touched tile.
  for (int i = 0; i < std::max(1, maxTiles); ++i) {
    bool upToDate = false;
    m_TileCache->update(0.0f, m_NavMesh, &upToDate);
    if (upToDate) return;
  }
  // Reached only when the budget ran out first: with many tiles pending and maxTiles 2, two
  // updates run and the caller has to come back. A budget of 0 still runs one.
  done = false;
}

int TiledNavMesh::PolygonCount() const {
  if (!m_NavMesh) return 0;
  int count = 0;
  const dtNavMesh& mesh = *m_NavMesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // Unused tile slots have no header.
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

}  // namespace host::navigation
