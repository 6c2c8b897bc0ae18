// Bullet 3.24 internals relied on: as listed at the top of sphere_casts.h.
#include "host/physics/world/detail/sphere_casts.h"
#include "host/physics/world/detail/bullet_version.h"

#include <algorithm>
#include <cmath>

namespace host::physics {
namespace {

constexpr btScalar k_Tiny = btScalar(1e-12);

btVector3 ClosestOnSegment(const btVector3& point, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar length2 = ab.length2();
  if (length2 <= k_Tiny) return a;
  return a + ab * std::clamp((point - a).dot(ab) / length2, btScalar(0), btScalar(1));
}

// The first t in [0, 1] at which p + t·d enters the ball (centre, radius), for a p outside it.
std::optional<btScalar> EnterBall(const btVector3& p, const btVector3& d, const btVector3& centre, btScalar radius) {
  const btVector3 offset = p - centre;
  const btScalar a = d.length2();
  const btScalar b = offset.dot(d);
  const btScalar c = offset.length2() - radius * radius;
  const btScalar discriminant = b * b - a * c;
  if (a <= k_Tiny || discriminant < 0) return std::nullopt;
  const btScalar t = (-b - std::sqrt(discriminant)) / a;
  if (t < 0 || t > 1) return std::nullopt;
  return t;
}

// The first t in [0, 1] at which p + t·d enters the capsule [a, b] of `radius`, for a p outside it:
// the earliest entry into either end ball or the cylinder between them.
std::optional<btScalar> EnterCapsule(const btVector3& p, const btVector3& d, const btVector3& a, const btVector3& b,
                                     btScalar radius) {
  std::optional<btScalar> first = EnterBall(p, d, a, radius);
  const auto keep = [&](std::optional<btScalar> t) {
    if (t && (!first || *t < *first)) first = t;
  };
  keep(EnterBall(p, d, b, radius));
  const btVector3 axis = b - a;
  const btScalar axis2 = axis.length2();
  if (axis2 <= k_Tiny) return first;
  const btVector3 offset = p - a;
  const btScalar axisDotD = axis.dot(d);
  const btScalar axisDotOffset = axis.dot(offset);
  const btScalar qa = axis2 * d.length2() - axisDotD * axisDotD;
  const btScalar qb = axis2 * d.dot(offset) - axisDotOffset * axisDotD;
  const btScalar qc = axis2 * offset.length2() - axisDotOffset * axisDotOffset - radius * radius * axis2;
  const btScalar discriminant = qb * qb - qa * qc;
  if (qa > k_Tiny && discriminant >= 0) {
    const btScalar t = (-qb - std::sqrt(discriminant)) / qa;
    const btScalar along = axisDotOffset + t * axisDotD;  // position along the axis, times axis2
    if (t >= 0 && t <= 1 && along > 0 && along < axis2) keep(t);
  }
  return first;
}

}  // namespace

std::optional<SphereCastHit> CastSphereAgainstCapsule(const btVector3& from, const btVector3& to, btScalar radius,
                                                      const btVector3& a, const btVector3& b, btScalar capsuleRadius) {
  const btScalar reach = radius + capsuleRadius;
  if ((from - ClosestOnSegment(from, a, b)).length2() <= reach * reach) return std::nullopt;
  const std::optional<btScalar> t = EnterCapsule(from, to - from, a, b, reach);
  if (!t) return std::nullopt;
  const btVector3 centre = from.lerp(to, *t);
  const btVector3 axisPoint = ClosestOnSegment(centre, a, b);
  const btVector3 away = centre - axisPoint;
  const btScalar length = away.length();
  const btVector3 normal = length > SIMD_EPSILON ? away / length : (from - to).normalized();
  return SphereCastHit{*t, normal, axisPoint + normal * capsuleRadius};
}

// The sphere against the box is a point against the box grown by the radius with rounded edges: the
// point enters the grown box through a face, an edge or a corner region; a face is hit there, an edge
// region holds one edge capsule and a corner region the three capsules that meet at it.
std::optional<SphereCastHit> CastSphereAgainstBox(const btVector3& from, const btVector3& to, btScalar sphereRadius,
                                                  const btTransform& pose, const btVector3& halfExtents,
                                                  btScalar rounding) {
  const btScalar radius = sphereRadius + rounding;  // the box's rounding moves onto the sphere
  const btVector3 p = pose.invXform(from);
  const btVector3 d = pose.invXform(to) - p;
  const auto clampToBox = [&](btVector3 point) {
    point.setMax(-halfExtents);
    point.setMin(halfExtents);
    return point;
  };
  if ((p - clampToBox(p)).length2() <= radius * radius) return std::nullopt;

  btScalar enter = 0;
  btScalar exit = 1;
  for (int i = 0; i < 3; ++i) {
    const btScalar grown = halfExtents[i] + radius;
    if (std::abs(d[i]) <= k_Tiny) {
      if (p[i] < -grown || p[i] > grown) return std::nullopt;
      continue;
    }
    btScalar t0 = (-grown - p[i]) / d[i];
    btScalar t1 = (grown - p[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return std::nullopt;
  }

  const btVector3 entry = p + d * enter;
  int outside = 0;
  btVector3 corner;  // the box corner nearest the entry point
  for (int i = 0; i < 3; ++i) {
    if (entry[i] < -halfExtents[i] || entry[i] > halfExtents[i]) ++outside;
    corner[i] = entry[i] < 0 ? -halfExtents[i] : halfExtents[i];
  }
  std::optional<btScalar> t;
  if (outside == 1) {
    t = enter;
  } else if (outside >= 2) {
    for (int edge = 0; edge < 3; ++edge) {
      const bool alongEdge = entry[edge] >= -halfExtents[edge] && entry[edge] <= halfExtents[edge];
      if (outside == 2 && !alongEdge) continue;  // an edge region: only the edge along the inside axis
      btVector3 other = corner;
      other[edge] = -corner[edge];
      const std::optional<btScalar> hit = EnterCapsule(p, d, corner, other, radius);
      if (hit && (!t || *hit < *t)) t = hit;
    }
  }
  if (!t) return std::nullopt;

  const btVector3 centre = p + d * *t;
  const btVector3 onBox = clampToBox(centre);
  const btVector3 away = centre - onBox;
  const btScalar length = away.length();
  const btVector3 localNormal = length > SIMD_EPSILON ? away / length : (-d).normalized();
  return SphereCastHit{*t, pose.getBasis() * localNormal, pose * (onBox + localNormal * rounding)};
}

}  // namespace host::physics
