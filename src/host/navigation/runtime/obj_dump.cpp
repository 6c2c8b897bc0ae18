/*
 * Writes all vertices tile by tile while collecting the faces by area, then writes the faces as
 * one group per area. Failure is checked on opening and again after the final flush.
 */
#include "host/navigation/runtime/obj_dump.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include <DetourNavMesh.h>
#include <fmt/format.h>

#include "host/navigation/mesh_build/build_config.h"
#include "host/navigation/runtime/area_table.h"

namespace host::navigation {

bool WriteNavMeshObj(const dtNavMesh& mesh, const AreaTable& areas, const std::filesystem::path& path,
                     std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = fmt::format("cannot write the navigation mesh to {}: {}", path.string(), std::strerror(errno));
    return false;
  }
  // Faces as 1-based vertex indices, gathered per area so each area is one group.
  std::map<int, std::vector<std::string>> facesByArea;
  // OBJ counts vertices from 1 through the whole file, Detour from 0 within each tile. After a
  // first tile of 10 vertices the base is 11, so vertex 0 of the next tile is written as 11.
  int vertexBase = 1;
  out << "# navigation mesh polygons\n";
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int v = 0; v < tile->header->vertCount; ++v) {
      const float* p = &tile->verts[v * 3];
      out << fmt::format("v {} {} {}\n", p[0], p[1], p[2]);
    }
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      // Off-mesh connections are links without a surface. Their vertices were written above all
      // the same, which keeps the base in step with vertCount.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      std::string face = "f";
      for (int k = 0; k < poly.vertCount; ++k) face += fmt::format(" {}", vertexBase + poly.verts[k]);
      facesByArea[AreaOfRecast(poly.getArea())].push_back(std::move(face));
    }
    vertexBase += tile->header->vertCount;
  }
  for (const auto& [area, faces] : facesByArea) {
    std::string name = areas.NameOf(area);
    // Areas beyond the table have no name; area 12 would then become "area_12".
    if (name.empty()) name = fmt::format("area_{}", area);
    std::replace(name.begin(), name.end(), ' ', '_');  // a space would start a second group name
    out << "g " << name << "\n";
    for (const std::string& face : faces) out << face << "\n";
  }
  // Buffered output may fail only once it is written out, so the stream is judged after the flush.
  out.flush();
  if (!out) {
    if (error) *error = fmt::format("cannot write the navigation mesh to {}: {}", path.string(), std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace host::navigation
