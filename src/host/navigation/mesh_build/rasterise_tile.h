#pragma once
// Voxelises the geometry of one tile (plus a border, so that neighbouring tiles meet) into the
// walkable layers DetourTileCache stores: rasterise the triangles, drop spans an agent cannot stand
// on (ledges, low ceilings), mark the area volumes, keep the agent radius from every wall, then cut
// the result into non-overlapping height layers.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "host/navigation/mesh_build/build_config.h"
#include "host/navigation/nav_geometry.h"

class rcContext;

namespace host::navigation {

// One layer as the tile cache takes it (allocated with dtAlloc; the tile cache frees it).
struct TileLayerData {
  unsigned char* data = nullptr;
  int size = 0;
};

class TileRasteriser {
 public:
  // `origin` is the corner of tile (0, 0); `tilesX` x `tilesZ` tiles cover the geometry.
  TileRasteriser(const NavGeometry& geometry, const VoxelConfig& config, glm::vec3 origin, glm::vec3 top, int tilesX,
                 int tilesZ);

  // Appends the layers of tile (tx, tz) to `out`. False with `error` set when Recast fails (out of
  // memory); a tile without walkable ground adds nothing and succeeds.
  bool Rasterise(rcContext& context, int tx, int tz, std::vector<TileLayerData>& out, std::string& error);

 private:
  const NavGeometry& m_Geometry;
  VoxelConfig m_Config;
  glm::vec3 m_Origin;
  glm::vec3 m_Top;
  int m_TilesX, m_TilesZ;
  std::vector<unsigned char> m_TriangleAreas;      // Recast area per triangle, slope applied
  std::vector<std::vector<int>> m_TileTriangles;   // triangles overlapping each tile (with border)
  std::vector<int> m_Indices;                      // scratch: the tile's triangle indices
  std::vector<unsigned char> m_Areas;              // scratch: the tile's triangle areas
};

}  // namespace host::navigation
