#include "host/navigation/runtime/agent_motion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

namespace host::navigation {

namespace {

constexpr float k_ArriveEpsilon = 1e-3f;
// Detour's corridor drops corners closer than this (sideways) to the agent.
constexpr float k_CornerReachedDistance = 0.01f;
// Kept corners are found anew once the last of them is nearer than braking needs plus this.
constexpr float k_EndLookAhead = 1.0f;
constexpr float k_StopInside = 0.01f;
constexpr float k_Pi = 3.14159265358979f;

glm::vec3 CornerAt(const float* corners, int i) {
  return {corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]};
}

float MoveToward(float value, float target, float maxDelta) {
  if (value < target) return std::min(value + maxDelta, target);
  return std::max(value - maxDelta, target);
}

// Turns a horizontal unit facing toward `direction` by at most `maxRadians`.
void TurnToward(glm::vec3& facing, glm::vec3 direction, float maxRadians) {
  direction.y = 0.0f;
  if (glm::dot(direction, direction) < 1e-12f || maxRadians <= 0.0f) return;
  float current = std::atan2(facing.x, facing.z);
  const float wanted = std::atan2(direction.x, direction.z);
  const float delta = std::remainder(wanted - current, 2.0f * k_Pi);
  current += std::clamp(delta, -maxRadians, maxRadians);
  facing = glm::vec3(std::sin(current), 0.0f, std::cos(current));
}

}  // namespace

bool AgentMotion::Place(AgentRecord& a, glm::vec3 position, const MotionSettings& settings) {
  dtPolyRef ref = 0;
  float nearest[3] = {position.x, position.y, position.z};
  m_Query.findNearestPoly(&position.x, &settings.placeExtents.x, &a.filter, &ref, nearest);
  NavAgentState& s = a.state;
  s.hasPath = false;
  s.velocity = glm::vec3(0.0f);
  a.waitingAtEnd = a.cutShort = a.lostByCarving = false;
  a.speed = 0.0f;
  ++a.remainingStamp;
  s.isOnNavMesh = ref != 0;
  s.position = ref ? glm::vec3(nearest[0], nearest[1], nearest[2]) : position;
  a.corridor.reset(ref, &s.position.x);
  return s.isOnNavMesh;
}

bool AgentMotion::Revalidate(AgentRecord& a, const MotionSettings& settings) {
  a.stepCornersAt = 0;  // the mesh changed: corners are found anew
  NavAgentState& s = a.state;
  auto nearestTo = [&](glm::vec3 p, glm::vec3& out) {
    dtPolyRef ref = 0;
    float nearest[3];
    m_Query.findNearestPoly(&p.x, &settings.recoverExtents.x, &a.filter, &ref, nearest);
    if (ref) out = glm::vec3(nearest[0], nearest[1], nearest[2]);
    return ref;
  };

  if (!s.isOnNavMesh) {
    if (!a.lostByCarving) return false;  // placed off the mesh by its owner: stays off
    glm::vec3 p;
    const dtPolyRef ref = nearestTo(s.position, p);
    if (!ref) return false;
    s.position = p;
    s.isOnNavMesh = true;
    a.lostByCarving = false;
    a.corridor.reset(ref, &p.x);
    ++a.remainingStamp;
    return a.hasDestination;
  }

  bool needsPath = false;
  const dtPolyRef first = a.corridor.getFirstPoly();
  if (!m_Query.isValidPolyRef(first, &a.filter)) {
    // The ground under the agent was rebuilt (or carved away): stand on the nearest floor left.
    glm::vec3 p;
    const dtPolyRef ref = nearestTo(s.position, p);
    if (!ref) {
      s.isOnNavMesh = false;
      s.hasPath = false;
      s.velocity = glm::vec3(0.0f);
      a.lostByCarving = true;
      a.waitingAtEnd = a.cutShort = false;
      a.speed = 0.0f;
      a.corridor.reset(0, &s.position.x);
      ++a.remainingStamp;
      return false;
    }
    s.position = p;
    if (s.hasPath) {
      a.corridor.trimInvalidPath(ref, &p.x, &m_Query, &a.filter);
      a.cutShort = true;
      needsPath = true;
    } else {
      a.corridor.reset(ref, &p.x);
    }
  } else if (s.hasPath && !a.corridor.isValid(a.corridor.getPathCount(), &m_Query, &a.filter)) {
    a.corridor.trimInvalidPath(first, &s.position.x, &m_Query, &a.filter);
    a.cutShort = true;
    needsPath = true;
  }
  // Any change may open the way for a blocked agent.
  if (s.hasPath && s.pathStatus == NavPathStatus::Partial) needsPath = true;
  if (needsPath) {
    a.waitingAtEnd = false;
    ++a.remainingStamp;
  }
  return needsPath;
}

void AgentMotion::Arrive(AgentRecord& a) {
  a.speed = 0.0f;
  ++a.remainingStamp;
  if (a.state.pathStatus == NavPathStatus::Complete && !a.cutShort) {
    a.state.hasPath = false;
    a.hasDestination = false;
    a.corridor.reset(a.corridor.getFirstPoly(), &a.state.position.x);
  } else {
    a.waitingAtEnd = true;
  }
}

void AgentMotion::Move(AgentRecord& a, float dt) {
  NavAgentState& s = a.state;
  s.velocity = glm::vec3(0.0f);
  if (!s.isOnNavMesh || !s.hasPath || s.isStopped || a.waitingAtEnd) {
    a.speed = 0.0f;
    return;
  }
  if (dt <= 0.0f) return;

  const int n = StepCorners(a);
  const glm::vec3 start = s.position;
  float total = 0.0f;
  glm::vec3 previous = start;
  for (int i = 0; i < n; ++i) {
    const glm::vec3 c = CornerAt(m_Corners, i);
    total += glm::distance(previous, c);
    previous = c;
  }
  const bool endInSight = n == 0 || (m_CornerFlags[n - 1] & DT_STRAIGHTPATH_END) != 0;
  // A cut-short path is walked to its very end, where the new path will pick the agent up. Agents
  // come to rest a hair inside their stopping distance, so that "closer than the stopping distance"
  // holds where they stand.
  const float stop = a.cutShort ? 0.0f : std::max(a.params.stoppingDistance - k_StopInside, 0.0f);
  if (endInSight && total <= stop + k_ArriveEpsilon) {
    Arrive(a);
    return;
  }

  const float accel = a.params.acceleration;
  float desired = std::max(a.params.speed, 0.0f);
  if (endInSight && a.params.autoBraking && accel > 0.0f && !a.cutShort)
    desired = std::min(desired, std::sqrt(2.0f * accel * std::max(total - stop, 0.0f)));
  a.speed = accel > 0.0f ? MoveToward(a.speed, desired, accel * dt) : desired;
  float step = a.speed * dt;
  if (endInSight) step = std::min(step, total);
  if (step <= 0.0f) return;

  glm::vec3 from = start;
  glm::vec3 target = start;
  float left = step;
  bool towardFirstCorner = true;  // the whole step goes straight toward corner 0
  for (int i = 0; i < n; ++i) {
    const glm::vec3 c = CornerAt(m_Corners, i);
    const float d = glm::distance(from, c);
    if (left <= d || i == n - 1) {
      target = d > 1e-6f ? from + (c - from) * std::min(left / d, 1.0f) : c;
      break;
    }
    // Past this corner within the step: reach it first, so the slide does not cut the wall's edge.
    a.corridor.movePosition(&c.x, &m_Query, &a.filter);
    from = c;
    left -= d;
    towardFirstCorner = false;
  }
  a.corridor.movePosition(&target.x, &m_Query, &a.filter);
  const float* p = a.corridor.getPos();
  s.position = glm::vec3(p[0], p[1], p[2]);
  s.velocity = (s.position - start) / dt;
  TurnToward(s.facing, n > 0 ? CornerAt(m_Corners, 0) - start : s.velocity,
             glm::radians(a.params.angularSpeed) * dt);
  ++a.remainingStamp;
  // Walked exactly where it aimed, on the way to the first corner: the corners still hold. They are
  // found anew near the end of what they show, though, so the end comes into sight (and braking
  // starts) exactly as without them: where corners lie in a line, a corner may come and go between
  // two straight paths of the same length.
  const float brakingReach = (accel > 0.0f ? a.speed * a.speed / (2.0f * accel) : 0.0f) + stop + k_EndLookAhead;
  if (towardFirstCorner && p[0] == target.x && p[2] == target.z && (endInSight || total - step > brakingReach))
    a.stepCornersAt = a.remainingStamp;
  if (endInSight && total - step <= stop + k_ArriveEpsilon) Arrive(a);
}

int AgentMotion::StepCorners(AgentRecord& a) {
  // Only a list that ends at the path's end, or is as long as a step asks for, is kept (the start,
  // which Detour returns first, is dropped from it); a shorter one is found anew each step.
  const int kept = a.stepCornerCount;
  const bool whole = kept > 0 && ((a.stepCornerFlags[kept - 1] & DT_STRAIGHTPATH_END) != 0 || kept == k_StepCorners - 1);
  if (a.stepCornersAt == a.remainingStamp && whole) {
    const float dx = a.stepCorners[0] - a.state.position.x;
    const float dz = a.stepCorners[2] - a.state.position.z;
    if (dx * dx + dz * dz > k_CornerReachedDistance * k_CornerReachedDistance) {
      const int n = a.stepCornerCount;
      std::copy_n(a.stepCorners, n * 3, m_Corners);
      std::copy_n(a.stepCornerFlags, n, m_CornerFlags);
      return n;
    }
  }
  const int n = a.corridor.findCorners(m_Corners, m_CornerFlags, m_CornerPolys, k_StepCorners, &m_Query, &a.filter);
  std::copy_n(m_Corners, n * 3, a.stepCorners);
  std::copy_n(m_CornerFlags, n, a.stepCornerFlags);
  a.stepCornerCount = n;
  a.stepCornersAt = 0;  // valid again only once a move keeps to them
  return n;
}

int AgentMotion::Corners(AgentRecord& a, glm::vec3* out, int maxCorners) {
  if (!a.state.hasPath || maxCorners <= 0) return 0;
  out[0] = a.state.position;
  const int n = a.corridor.findCorners(m_Corners, m_CornerFlags, m_CornerPolys,
                                       std::min(maxCorners - 1, k_MaxCorners), &m_Query, &a.filter);
  for (int i = 0; i < n; ++i) out[i + 1] = CornerAt(m_Corners, i);
  if (n == 0 && maxCorners > 1) {
    // Standing at the end: the path is where it stands to its end.
    const float* t = a.corridor.getTarget();
    out[1] = glm::vec3(t[0], t[1], t[2]);
    return 2;
  }
  return n + 1;
}

float AgentMotion::RemainingDistance(AgentRecord& a) {
  if (!a.state.hasPath) return 0.0f;
  if (a.remainingComputedAt == a.remainingStamp) return a.remaining;
  const int n = a.corridor.findCorners(m_Corners, m_CornerFlags, m_CornerPolys, k_MaxCorners,
                                       &m_Query, &a.filter);
  float total = 0.0f;
  glm::vec3 previous = a.state.position;
  for (int i = 0; i < n; ++i) {
    const glm::vec3 c = CornerAt(m_Corners, i);
    total += glm::distance(previous, c);
    previous = c;
  }
  if (n == k_MaxCorners && (m_CornerFlags[n - 1] & DT_STRAIGHTPATH_END) == 0)
    total = std::numeric_limits<float>::infinity();  // longer than we look: unknown
  a.remaining = total;
  a.remainingComputedAt = a.remainingStamp;
  return total;
}

}  // namespace host::navigation
