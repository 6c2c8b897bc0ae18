/*
 * Tracks obstacles in reusable slots and turns their changes into tile cache requests. Add, Move
 * and Remove only edit slots and queues; Flush sends pending removals first, then takes the dirty
 * slots in order, removes each old carving and has Carve request the new one. When the cache's
 * request queue is full, Flush stops and keeps the rest, so it has to be called again after the
 * cache has been updated.
 */
#include "host/navigation/mesh_build/carve_obstacles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourTileCache.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace host::navigation {

NavObstacleId ObstacleSet::Add(const NavObstacleShape& shape) {
  std::uint32_t index;
  // A slot in the free list is neither alive nor dirty, so MarkDirty below is sure to queue it.
  if (!m_FreeSlots.empty()) {
    index = m_FreeSlots.back();
    m_FreeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_Slots.size());
    m_Slots.emplace_back();
  }
  Slot& s = m_Slots[index];
  s.alive = true;
  s.shape = shape;
  s.ref = 0;
  ++m_Alive;
  MarkDirty(index);
  return {index, s.generation};
}

ObstacleSet::Slot* ObstacleSet::Find(NavObstacleId id) {
  if (id.index >= m_Slots.size()) return nullptr;
  Slot& s = m_Slots[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}

bool ObstacleSet::IsValid(NavObstacleId id) const {
  return id.index < m_Slots.size() && m_Slots[id.index].alive && m_Slots[id.index].generation == id.generation;
}

// The flag keeps each index in m_Dirty at most once. Ten moves between two flushes cost one new
// carving, made with the last shape.
void ObstacleSet::MarkDirty(std::uint32_t index) {
  Slot& s = m_Slots[index];
  if (s.dirty) return;
  s.dirty = true;
  m_Dirty.push_back(index);
}

void ObstacleSet::Move(NavObstacleId id, const NavObstacleShape& shape) {
  Slot* s = Find(id);
  if (!s) return;
  s->shape = shape;
  MarkDirty(id.index);
}

void ObstacleSet::Remove(NavObstacleId id) {
  Slot* s = Find(id);
  if (!s) return;
  // The carving outlives its slot, so its ref moves to a queue of its own. An obstacle that was
  // never carved has ref 0 and needs no request.
  if (s->ref) m_Removed.push_back(s->ref);
  s->ref = 0;
  s->alive = false;
  // Makes old ids stale: {4, 0} no longer matches slot 4 once its generation is 1, even after the
  // slot is reused.
  ++s->generation;
  --m_Alive;
  // A queued change of this slot is skipped by Flush (the slot is dead); the slot is reused only
  // once it has left the queue.
  if (!s->dirty) m_FreeSlots.push_back(id.index);
}

// The refs belong to the old cache, so they are forgotten instead of being sent as removals to the
// new one. Dead slots still in the queue stay there until Flush releases them.
void ObstacleSet::OnTileCacheReplaced() {
  m_Removed.clear();
  for (std::uint32_t i = 0; i < m_Slots.size(); ++i) {
    m_Slots[i].ref = 0;
    if (m_Slots[i].alive) MarkDirty(i);
  }
}

unsigned int ObstacleSet::Carve(dtTileCache& cache, const NavObstacleShape& shape, const NavBuildSettings& settings,
                                bool& full) {
  const float grow = settings.agentRadius;
  const float drop = settings.agentHeight;
  dtObstacleRef ref = 0;
  dtStatus status;
  if (shape.kind == NavObstacleShape::Kind::Cylinder) {
    const float height = std::max(shape.height, 0.0f);
    // The cache takes the cylinder's base, not its centre. With centre y 1, height 2 and agent
    // height 1.8, the base is at -1.8 and the total height is 3.8, so the top stays at 2.
    const float bottom[3] = {shape.center.x, shape.center.y - height * 0.5f - drop, shape.center.z};
    status = cache.addObstacle(bottom, std::max(shape.radius, 0.0f) + grow, height + drop, &ref);
  } else {
    const glm::vec3 half = glm::abs(shape.halfExtents);
    const glm::vec3 up = shape.rotation * glm::vec3(0, 1, 0);
    // up.y is the cosine of the tilt, so this accepts a tilt of up to about 0.6 degrees.
    if (up.y > 0.99995f) {
      // Turned about the vertical axis only: carve the turned box itself.
      const glm::vec3 forward = shape.rotation * glm::vec3(0, 0, 1);
      const float yaw = std::atan2(forward.x, forward.z);
      // Moving the centre down by half the drop and adding the same half to the extent lowers the
      // bottom by the full drop and leaves the top where it was.
      const float center[3] = {shape.center.x, shape.center.y - drop * 0.5f, shape.center.z};
      const float halfExtents[3] = {half.x + grow, half.y + drop * 0.5f, half.z + grow};
      status = cache.addBoxObstacle(center, halfExtents, yaw, &ref);
    } else {
      // The turned-box request takes only a yaw, so a tilted box is carved as the upright box
      // around its eight corners, which covers more ground. The bits of i pick the signs: 5 is
      // (+x, -y, +z).
      glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
      for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        const glm::vec3 p = shape.center + shape.rotation * corner;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      const float bmin[3] = {lo.x - grow, lo.y - drop, lo.z - grow};
      const float bmax[3] = {hi.x + grow, hi.y, hi.z + grow};
      status = cache.addBoxObstacle(bmin, bmax, &ref);
    }
  }
  // A full request queue is a normal state that Flush retries, so it is not logged. Other failures
  // return 0 with full unset, and Flush then counts the slot as handled until it changes again or
  // the cache is replaced.
  full = dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
  if (dtStatusFailed(status) && !full && m_Log)
    m_Log(NavLogLevel::Error, fmt::format("navigation: an obstacle could not be carved (more than {} obstacles?)",
                                          settings.maxObstacles));
  return dtStatusSucceed(status) ? ref : 0;
}

bool ObstacleSet::Flush(dtTileCache& cache, const NavBuildSettings& settings) {
  bool handed = false;
  while (!m_Removed.empty()) {
    const dtStatus status = cache.removeObstacle(m_Removed.back());
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return handed;
    // Popped only after the full-queue test, so a request the cache had no room for stays queued.
    m_Removed.pop_back();
    handed = true;
  }
  std::size_t done = 0;
  for (; done < m_Dirty.size(); ++done) {
    const std::uint32_t index = m_Dirty[done];
    Slot& s = m_Slots[index];
    if (!s.alive) {
      s.dirty = false;
      m_FreeSlots.push_back(index);
      continue;
    }
    if (s.ref) {
      const dtStatus status = cache.removeObstacle(s.ref);
      if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) break;
      // Cleared at once: if Carve then finds the queue full, the next Flush must not remove the
      // same ref a second time.
      s.ref = 0;
      handed = true;
    }
    bool full = false;
    s.ref = Carve(cache, s.shape, settings, full);
    if (full) break;  // the old carving is gone; the new one goes with the next Flush
    s.dirty = false;
    handed = true;
  }
  // Slots from done onwards keep their flag and their place, so the next Flush resumes at the one
  // that stopped this one.
  m_Dirty.erase(m_Dirty.begin(), m_Dirty.begin() + static_cast<std::ptrdiff_t>(done));
  return handed;
}

}  // namespace host::navigation
