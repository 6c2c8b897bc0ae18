/*
 * Converts level triangles into the height layers a tile cache stores, one tile at a time. The
 * constructor does the shared work once: it judges each triangle's slope and lists it under the
 * tiles it may touch, so Rasterise() reads just its own list. Rasterise() then runs Recast's
 * passes in a fixed order, each working on the result of the one before, and packs the layers with
 * their tile coordinates. The scratch arrays are reused between calls, so one rasteriser must not
 * work on two tiles at the same time.
 */
#include "host/navigation/mesh_build/rasterise_tile.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "host/navigation/mesh_build/tile_cache_adapters.h"

namespace host::navigation {

namespace {

constexpr int k_MaxLayersPerTile = 32;

// One overload per Recast type lets the same deleter serve every unique_ptr below, so a failed
// step frees the fields built so far.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

}  // namespace

TileRasteriser::TileRasteriser(const NavGeometry& geometry, const VoxelConfig& config, glm::vec3 origin,
                               glm::vec3 top, int tilesX, int tilesZ)
    : m_Geometry(geometry), m_Config(config), m_Origin(origin), m_Top(top), m_TilesX(tilesX), m_TilesZ(tilesZ) {
  const std::vector<glm::vec3>& v = geometry.vertices();
  const std::vector<int>& idx = geometry.indices();
  const std::vector<int>& areas = geometry.triangleAreas();
  // The y part of a unit normal is the cosine of the slope: a 45 degree limit gives about 0.707,
  // and flatter ground lies above it.
  const float walkableY = std::cos(glm::radians(config.walkableSlope));
  const float tileWorld = static_cast<float>(config.tileSize) * config.cellSize;
  const float border = static_cast<float>(config.borderSize) * config.cellSize;

  m_TriangleAreas.resize(areas.size());
  m_TileTriangles.resize(static_cast<std::size_t>(tilesX) * static_cast<std::size_t>(tilesZ));
  for (std::size_t t = 0; t < areas.size(); ++t) {
    const glm::vec3 a = v[idx[t * 3]], b = v[idx[t * 3 + 1]], c = v[idx[t * 3 + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // The length test keeps a degenerate triangle from dividing by zero. A face wound to point
    // down has a negative y and is not walkable either.
    const bool walkable = length > 0.0f && n.y / length > walkableY;
    // Triangles that are too steep stay in the lists with the null area, because they must still
    // block the space they fill.
    m_TriangleAreas[t] = walkable ? RecastAreaOf(areas[t]) : RC_NULL_AREA;
    // Every tile whose bordered square the triangle's bounds touch.
    const float minX = std::min({a.x, b.x, c.x}) - m_Origin.x, maxX = std::max({a.x, b.x, c.x}) - m_Origin.x;
    const float minZ = std::min({a.z, b.z, c.z}) - m_Origin.z, maxZ = std::max({a.z, b.z, c.z}) - m_Origin.z;
    // With tiles of 9.6 and a border of 1.2, a triangle from x = 10 to 10.5 gives x0 = 0 and x1 =
    // 1: it lies in tile 1 but also in the border of tile 0. Clamping drops tiles outside the
    // grid.
    const int x0 = std::max(0, static_cast<int>(std::floor((minX - border) / tileWorld)));
    const int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((maxX + border) / tileWorld)));
    const int z0 = std::max(0, static_cast<int>(std::floor((minZ - border) / tileWorld)));
    const int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((maxZ + border) / tileWorld)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) m_TileTriangles[static_cast<std::size_t>(z * tilesX + x)].push_back(static_cast<int>(t));
  }
}

bool TileRasteriser::Rasterise(rcContext& ctx, int tx, int tz, std::vector<TileLayerData>& out, std::string& error) {
  const VoxelConfig& c = m_Config;
  const std::vector<int>& triangles = m_TileTriangles[static_cast<std::size_t>(tz * m_TilesX + tx)];
  if (triangles.empty()) return true;

  const float tileWorld = static_cast<float>(c.tileSize) * c.cellSize;
  const float border = static_cast<float>(c.borderSize) * c.cellSize;
  // 48 cells with a border of 6 on both sides make 60.
  const int cells = c.tileSize + c.borderSize * 2;
  float bmin[3] = {m_Origin.x + tx * tileWorld - border, m_Origin.y, m_Origin.z + tz * tileWorld - border};
  float bmax[3] = {m_Origin.x + (tx + 1) * tileWorld + border, m_Top.y, m_Origin.z + (tz + 1) * tileWorld + border};

  auto fail = [&](const char* step) {
    error = fmt::format("navigation build: {} failed for tile ({}, {}) (out of memory?)", step, tx, tz);
    return false;
  };

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cells, cells, bmin, bmax, c.cellSize, c.cellHeight))
    return fail("creating the heightfield");

  // clear() keeps the capacity, so later tiles seldom allocate.
  m_Indices.clear();
  m_Areas.clear();
  const std::vector<int>& idx = m_Geometry.indices();
  for (int t : triangles) {
    m_Indices.insert(m_Indices.end(), {idx[t * 3], idx[t * 3 + 1], idx[t * 3 + 2]});
    m_Areas.push_back(m_TriangleAreas[static_cast<std::size_t>(t)]);
  }
  const std::vector<glm::vec3>& vertices = m_Geometry.vertices();
  // The whole vertex array is passed, so the indices need no renumbering. It cannot be empty here,
  // since the tile has triangles.
  if (!rcRasterizeTriangles(&ctx, &vertices[0].x, static_cast<int>(vertices.size()), m_Indices.data(), m_Areas.data(),
                            static_cast<int>(m_Areas.size()), *solid, c.walkableClimb))
    return fail("rasterising the triangles");

  // This pass makes low steps such as kerbs walkable again, so it has to run before the two that
  // remove ledges and low ceilings; run later, it could bring back spans they had dropped.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, HeightfieldDeleter> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *compact))
    return fail("compacting the heightfield");
  // The compact field replaces the solid one, which is freed early to lower peak memory.
  solid.reset();

  // Volumes first, so that erosion keeps agents a radius away from "Not Walkable" ones too.
  std::vector<float> footprint;
  for (const NavAreaVolume& volume : m_Geometry.volumes()) {
    // Fewer than three corners enclose no ground.
    if (volume.footprint.size() < 3) continue;
    footprint.clear();
    // The footprint's second coordinate is world z. Recast ignores the y given here and takes the
    // height range from minY and maxY.
    for (glm::vec2 p : volume.footprint) footprint.insert(footprint.end(), {p.x, 0.0f, p.y});
    rcMarkConvexPolyArea(&ctx, footprint.data(), static_cast<int>(volume.footprint.size()), volume.minY, volume.maxY,
                         RecastAreaOf(volume.area), *compact);
  }
  // The border is still present, so walls just across the tile edge push the walkable area back as
  // well.
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *compact)) return fail("keeping the agent radius from walls");

  std::unique_ptr<rcHeightfieldLayerSet, HeightfieldDeleter> layers(rcAllocHeightfieldLayerSet());
  // Cuts the border off again: the layers cover only the tile's own cells.
  if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, c.borderSize, c.walkableHeight, *layers))
    return fail("building the height layers");

  PlainLayerStore store;
  // A tile with more layers than the limit keeps the first 32.
  for (int i = 0; i < std::min(layers->nlayers, k_MaxLayersPerTile); ++i) {
    const rcHeightfieldLayer& layer = layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // The tile cache calls its second grid axis y; here it is world z.
    header.ty = tz;
    header.tlayer = i;
    std::copy(layer.bmin, layer.bmin + 3, header.bmin);
    std::copy(layer.bmax, layer.bmax + 3, header.bmax);
    // The header stores cell counts in single bytes, so a tile side must not exceed 255 cells.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    TileLayerData data;
    // Allocates data.data, which the caller owns from here on. If a later layer fails, those
    // already in `out` stay there for the caller to free.
    if (dtStatusFailed(dtBuildTileCacheLayer(&store, &header, layer.heights, layer.areas, layer.cons, &data.data,
                                             &data.size)))
      return fail("storing a height layer");
    out.push_back(data);
  }
  return true;
}

}  // namespace host::navigation
