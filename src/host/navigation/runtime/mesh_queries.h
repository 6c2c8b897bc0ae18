#pragma once
// One-off questions to the mesh: walk a straight line over it, find the nearest point on it, plan a
// whole path at once. All of them look only at the areas of the mask given.

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "host/navigation/nav_types.h"
#include "host/navigation/runtime/area_table.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace host::navigation {

// The polygon nearest `destination` for a path to end at: searched within `extents` first, then in
// boxes twice as wide each time (up to k_DestinationSearchDoublings times), so a destination deep
// inside carved obstacles still gets a (partial) path toward it instead of none. 0 when the mesh has
// no polygon near enough; `nearest` receives the polygon's point nearest the destination.
inline constexpr int k_DestinationSearchDoublings = 4;
unsigned int FindDestinationPoly(const dtNavMeshQuery& query, glm::vec3 destination, glm::vec3 extents,
                                 const dtQueryFilter& filter, float* nearest);

class MeshQueries {
 public:
  MeshQueries(dtNavMeshQuery& query, const AreaTable& areas, int maxPathPolys);

  // Walks from the mesh point under `source` (within `sourceExtents`) toward `target` along the
  // surface. True when it stops before the target: at a boundary (hit = the boundary point) or at
  // once because the source is not on the mesh (hit = the source, distance 0, mask 0).
  bool Raycast(glm::vec3 source, glm::vec3 target, NavHit& hit, int areaMask,
               glm::vec3 sourceExtents) const;

  // The nearest mesh point within `maxDistance` of `position`.
  bool SamplePosition(glm::vec3 position, NavHit& hit, float maxDistance, int areaMask) const;

  // Plans now (no budget). Corners: the start's mesh point first, the path's end last.
  NavPathResult CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, std::span<glm::vec3> corners,
                              glm::vec3 startExtents, glm::vec3 endExtents, float reachTolerance);

  // The area-mask bit of a polygon (0 for none).
  int MaskOf(unsigned int polyRef) const;

 private:
  dtNavMeshQuery& m_Query;
  const AreaTable& m_Areas;
  std::vector<unsigned int> m_Path;
  std::vector<float> m_Straight;
};

}  // namespace host::navigation
