#pragma once
// TiledNavMesh: the Detour mesh and the tile cache that keeps every tile's walkable layers, so that
// carving an obstacle rebuilds only the tiles it touches, from the stored layers, without going
// back to the geometry.

#include <memory>
#include <optional>
#include <string>

#include "host/navigation/mesh_build/tile_cache_adapters.h"
#include "host/navigation/nav_geometry.h"
#include "host/navigation/nav_types.h"

class dtNavMesh;
class dtTileCache;

namespace host::navigation {

class TiledNavMesh {
 public:
  TiledNavMesh();
  ~TiledNavMesh();
  TiledNavMesh(const TiledNavMesh&) = delete;
  TiledNavMesh& operator=(const TiledNavMesh&) = delete;

  // Builds everything from `geometry`; returns what failed, or nothing on success. On failure the
  // mesh is empty (not built).
  std::optional<std::string> Build(const NavGeometry& geometry, const NavBuildSettings& settings);
  void Reset();

  bool built() const { return m_NavMesh != nullptr; }
  dtNavMesh* navMesh() const { return m_NavMesh; }
  dtTileCache* tileCache() const { return m_TileCache; }

  // Rebuilds at most `maxTiles` tiles that obstacle changes touched; `done` tells whether none is
  // left.
  void Update(int maxTiles, bool& done);

  int layerCount() const { return m_LayerCount; }
  int PolygonCount() const;

 private:
  dtNavMesh* m_NavMesh = nullptr;
  dtTileCache* m_TileCache = nullptr;
  TileScratchAllocator m_Allocator;
  PlainLayerStore m_Store;
  AreaFlagsProcess m_Process;
  int m_LayerCount = 0;
};

}  // namespace host::navigation
