/*
 * Answers single questions about the Detour mesh: a search snaps its points to polygons the filter
 * admits, runs the Detour query and turns the result into points, an area mask or a path status.
 * CalculatePath works in buffers the object owns, so calls to it on one object must not overlap.
 */
#include "host/navigation/runtime/mesh_queries.h"

#include <algorithm>
#include <cfloat>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

#include "host/navigation/mesh_build/build_config.h"

namespace host::navigation {

namespace {
constexpr int k_MaxStraightCorners = 256;
constexpr int k_MaxRayPolys = 256;
}  // namespace

unsigned int FindDestinationPoly(const dtNavMeshQuery& query, glm::vec3 destination, glm::vec3 extents,
                                 const dtQueryFilter& filter, float* nearest) {
  glm::vec3 search = extents;
  // The first pass uses the extents as given, so there are at most five searches: a half-width of
  // 1 grows to 2, 4, 8 and 16. The first box with a match ends the loop.
  for (int doubling = 0; doubling <= k_DestinationSearchDoublings; ++doubling) {
    dtPolyRef ref = 0;
    query.findNearestPoly(&destination.x, &search.x, &filter, &ref, nearest);
    if (ref) return ref;
    search.x *= 2.0f;  // sideways only: a destination far above or below a floor stays unmatched
    search.z *= 2.0f;
  }
  return 0;
}

MeshQueries::MeshQueries(dtNavMeshQuery& query, const AreaTable& areas, int maxPathPolys)
    : m_Query(query), m_Areas(areas), m_Path(static_cast<size_t>(maxPathPolys)),
      m_Straight(k_MaxStraightCorners * 3) {}

int MeshQueries::MaskOf(unsigned int polyRef) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (!polyRef || dtStatusFailed(m_Query.getAttachedNavMesh()->getTileAndPolyByRef(polyRef, &tile, &poly)))
    return 0;
  // A negative area must not reach the shift; area 3 gives mask 8.
  const int area = AreaOfRecast(poly->getArea());
  return area >= 0 ? 1 << area : 0;
}

bool MeshQueries::Raycast(glm::vec3 source, glm::vec3 target, NavHit& hit, int areaMask,
                          glm::vec3 sourceExtents) const {
  dtQueryFilter filter;
  m_Areas.Configure(filter, areaMask);
  dtPolyRef startRef = 0;
  float start[3];
  m_Query.findNearestPoly(&source.x, &sourceExtents.x, &filter, &startRef, start);
  if (!startRef) {
    hit = {source, glm::vec3(0.0f), 0.0f, 0, true};
    return true;
  }
  dtPolyRef visited[k_MaxRayPolys];
  dtRaycastHit ray{};
  ray.path = visited;
  ray.maxPath = k_MaxRayPolys;
  m_Query.raycast(startRef, start, &target.x, &filter, 0, &ray);
  const dtPolyRef last = ray.pathCount > 0 ? visited[ray.pathCount - 1] : startRef;
  const glm::vec3 from(start[0], start[1], start[2]);
  // Detour sets t to FLT_MAX when the ray reaches the target. Otherwise t is the fraction walked:
  // 0.25 of an 8 unit line ends 2 units from the start.
  const bool blocked = ray.t != FLT_MAX;
  glm::vec3 end = blocked ? from + (target - from) * ray.t : target;
  // The cast works in the horizontal plane, so the end's height comes from the last polygon
  // crossed. If that lookup fails, the height on the straight line stays.
  float height = end.y;
  if (dtStatusSucceed(m_Query.getPolyHeight(last, &end.x, &height))) end.y = height;
  hit.position = end;
  hit.normal = blocked ? glm::vec3(ray.hitNormal[0], ray.hitNormal[1], ray.hitNormal[2]) : glm::vec3(0.0f);
  hit.distance = glm::distance(from, end);
  hit.mask = MaskOf(last);
  hit.hit = blocked;
  return blocked;
}

bool MeshQueries::SamplePosition(glm::vec3 position, NavHit& hit, float maxDistance,
                                 int areaMask) const {
  hit = {};
  // Written as a negation so that NaN is refused along with zero and negative distances.
  if (!(maxDistance > 0.0f)) return false;
  dtQueryFilter filter;
  m_Areas.Configure(filter, areaMask);
  const glm::vec3 extents(maxDistance);
  dtPolyRef ref = 0;
  float nearest[3];
  m_Query.findNearestPoly(&position.x, &extents.x, &filter, &ref, nearest);
  if (!ref) return false;
  const glm::vec3 p(nearest[0], nearest[1], nearest[2]);
  const float distance = glm::distance(position, p);
  // The search box reaches further at its corners than the radius: with maxDistance 2, a point 1.5
  // away on both x and z lies about 2.12 away and is refused.
  if (distance > maxDistance) return false;
  hit = {p, glm::vec3(0.0f), distance, MaskOf(ref), true};
  return true;
}

NavPathResult MeshQueries::CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask,
                                         std::span<glm::vec3> corners, glm::vec3 startExtents,
                                         glm::vec3 endExtents, float reachTolerance) {
  dtQueryFilter filter;
  m_Areas.Configure(filter, areaMask);
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  m_Query.findNearestPoly(&from.x, &startExtents.x, &filter, &startRef, start);
  endRef = FindDestinationPoly(m_Query, to, endExtents, filter, end);
  if (!startRef || !endRef) return {NavPathStatus::Invalid, 0};

  int count = 0;
  const dtStatus status = m_Query.findPath(startRef, endRef, start, end, &filter, m_Path.data(),
                                           &count, static_cast<int>(m_Path.size()));
  if (dtStatusFailed(status) || count == 0) return {NavPathStatus::Invalid, 0};
  const bool cutShort =
      dtStatusDetail(status, DT_PARTIAL_RESULT) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
  float target[3] = {end[0], end[1], end[2]};
  // A path that stops early ends at the point of its last polygon closest to the wanted end, so
  // the corners stay within the polygons found.
  if (cutShort) m_Query.closestPointOnPoly(m_Path[count - 1], end, target, nullptr);
  // Measured from the requested point, not the snapped one: a path that reaches its end polygon is
  // still Partial when snapping moved the destination sideways by more than the tolerance. Height
  // is left out.
  const float dx = target[0] - to.x, dz = target[2] - to.z;
  const bool reaches = !cutShort && dx * dx + dz * dz <= reachTolerance * reachTolerance;

  NavPathResult result{reaches ? NavPathStatus::Complete : NavPathStatus::Partial, 0};
  if (corners.empty()) return result;
  int straightCount = 0;
  const int maxStraight = std::min(static_cast<int>(corners.size()), k_MaxStraightCorners);
  m_Query.findStraightPath(start, target, m_Path.data(), count, m_Straight.data(), nullptr, nullptr,
                           &straightCount, maxStraight);
  for (int i = 0; i < straightCount; ++i)
    corners[i] = glm::vec3(m_Straight[i * 3], m_Straight[i * 3 + 1], m_Straight[i * 3 + 2]);
  result.cornerCount = straightCount;
  return result;
}

}  // namespace host::navigation
