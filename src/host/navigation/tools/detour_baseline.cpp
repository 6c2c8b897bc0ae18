/*
 * Runs path queries and walkers with direct Detour calls on a NavWorld's mesh. FindPath returns
 * the corners of a path, while AddWalker stores its path in a corridor that StepWalkers then moves
 * along. All of them share one query object and one set of buffers, so calls must not overlap. The
 * query keeps a pointer to the mesh, which therefore has to outlive this object.
 */
#include "host/navigation/tools/detour_baseline.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "host/navigation/nav_world.h"

namespace host::navigation {

namespace {
// Limits the polygons of a path and the corners of a straightened one alike.
constexpr int k_MaxPath = 512;
constexpr int k_StepCorners = 4;
// Detour takes half sizes, so the search box is 4 wide, 8 high and 4 deep around the point.
const float k_Extents[3] = {2.0f, 4.0f, 2.0f};
}  // namespace

// Holds the Detour objects and the buffers reused between calls, so queries do not allocate new
// path arrays. `straight` has three floats for each corner, 1536 in all.
struct DetourBaseline::Impl {
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtQueryFilter filter;
  std::vector<dtPolyRef> path = std::vector<dtPolyRef>(k_MaxPath);
  std::vector<float> straight = std::vector<float>(k_MaxPath * 3);
  std::deque<dtPathCorridor> walkers;  // corridors cannot be copied or moved
  int walkerCount = 0;
  ~Impl() { dtFreeNavMeshQuery(query); }
};

DetourBaseline::DetourBaseline(const NavWorld& world, int maxWalkers) : m_Impl(std::make_unique<Impl>()) {
  m_Impl->query->init(world.detourNavMesh(), 4096);
  m_Impl->walkers.resize(static_cast<std::size_t>(maxWalkers));
  // A corridor allocates its polygon buffer in init, which has to come before AddWalker's reset.
  for (dtPathCorridor& c : m_Impl->walkers) c.init(k_MaxPath);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
DetourBaseline::~DetourBaseline() = default;

int DetourBaseline::FindPath(glm::vec3 from, glm::vec3 to, std::span<glm::vec3> corners) {
  Impl& b = *m_Impl;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  b.query->findNearestPoly(&from.x, k_Extents, &b.filter, &startRef, start);
  b.query->findNearestPoly(&to.x, k_Extents, &b.filter, &endRef, end);
  // A reference stays 0 when no polygon lies within the search box.
  if (!startRef || !endRef) return 0;
  int count = 0;
  b.query->findPath(startRef, endRef, start, end, &b.filter, b.path.data(), &count, k_MaxPath);
  // Only an empty path counts as failure; a path that ends short of the goal is still used.
  if (count == 0) return 0;
  int straightCount = 0;
  // Bounded by both the caller's span and the scratch buffer: a span of 16 allows 16 corners, one
  // of 1000 allows 512.
  const int maxCorners = std::min(static_cast<int>(corners.size()), k_MaxPath);
  b.query->findStraightPath(start, end, b.path.data(), count, b.straight.data(), nullptr, nullptr, &straightCount,
                            maxCorners);
  // The first corner is the start point itself, as findStraightPath puts it at the head of its
  // result.
  for (int i = 0; i < straightCount; ++i)
    corners[i] = glm::vec3(b.straight[i * 3], b.straight[i * 3 + 1], b.straight[i * 3 + 2]);
  return straightCount;
}

// Returns false when all slots are taken, an end has no polygon nearby or no path is found. The
// slot is claimed only after planning succeeded, so a failed call uses none up.
bool DetourBaseline::AddWalker(glm::vec3 from, glm::vec3 to) {
  Impl& b = *m_Impl;
  if (b.walkerCount >= static_cast<int>(b.walkers.size())) return false;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  b.query->findNearestPoly(&from.x, k_Extents, &b.filter, &startRef, start);
  b.query->findNearestPoly(&to.x, k_Extents, &b.filter, &endRef, end);
  if (!startRef || !endRef) return false;
  int count = 0;
  b.query->findPath(startRef, endRef, start, end, &b.filter, b.path.data(), &count, k_MaxPath);
  if (count == 0) return false;
  dtPathCorridor& corridor = b.walkers[static_cast<std::size_t>(b.walkerCount++)];
  corridor.reset(startRef, start);
  corridor.setCorridor(end, b.path.data(), count);
  return true;
}

void DetourBaseline::StepWalkers(float dt, float speed) {
  Impl& b = *m_Impl;
  float corners[k_StepCorners * 3];
  unsigned char flags[k_StepCorners];
  dtPolyRef polys[k_StepCorners];
  for (int i = 0; i < b.walkerCount; ++i) {
    dtPathCorridor& c = b.walkers[static_cast<std::size_t>(i)];
    const int n = c.findCorners(corners, flags, polys, k_StepCorners, b.query, &b.filter);
    // No corner is left once the walker has reached its target.
    if (n == 0) continue;
    const float* p = c.getPos();
    const float dx = corners[0] - p[0], dy = corners[1] - p[1], dz = corners[2] - p[2];
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The share of the way to the next corner covered in this step, at most all of it. At speed
    // 3.5 and dt 0.02 the step is 0.07, so a corner 0.7 away gives 0.1. The small limit avoids
    // dividing by a distance near zero; a step longer than the distance stops at the corner.
    const float t = d > 1e-6f ? std::min(speed * dt / d, 1.0f) : 1.0f;
    const float target[3] = {p[0] + dx * t, p[1] + dy * t, p[2] + dz * t};
    // Slides the position along the mesh and updates the corridor's polygons to match, so the
    // walker ends on the surface even if the straight step left it.
    c.movePosition(target, b.query, &b.filter);
  }
}

int DetourBaseline::walkerCount() const { return m_Impl->walkerCount; }

}  // namespace host::navigation
