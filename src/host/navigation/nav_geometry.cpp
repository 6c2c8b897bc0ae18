/*
 * Gathers triangles and area volumes into plain arrays for the navigation mesh build. Solids are
 * cut into triangles wound to face outward, which matters because the build judges walkable ground
 * by how far a face's normal points up. Shapes add their points through AddVertex(), which also
 * grows the bounds, and their triangles through AddFace(), which keeps one area for every three
 * indices. Area volumes are kept apart and leave the bounds as they are.
 */
#include "host/navigation/nav_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace host::navigation {

namespace {

constexpr float k_Pi = 3.14159265358979f;
constexpr int k_RoundSlices = 12;  // segments around a sphere or capsule
constexpr int k_HalfStacks = 3;    // rings per hemisphere, pole excluded

// Andrew's monotone chain; returns the hull counter-clockwise in (x, z).
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // The hull needs distinct points: an upright box projects its 8 corners onto just 4. With fewer
  // than 3 left there is no polygon, and the points are returned as they are.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Room for both chains before any point is dropped.
  std::vector<glm::vec2> hull(points.size() * 2);
  size_t k = 0;
  // First chain, left to right: the last point goes while it does not make a left turn. For (0,0),
  // (1,0), (2,0) the cross product is 0, so the middle point of a straight edge goes too.
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // Second chain, right to left. Starting t at k + 1 keeps it from removing the end of the first
  // chain.
  for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  // The second chain ends on the starting point, which would otherwise appear twice.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

std::vector<NavAreaDefinition> DefaultAreas() {
  return {{"Walkable", 1.0f}, {"Not Walkable", 1.0f}, {"Jump", 2.0f}};
}

int NavGeometry::AddVertex(glm::vec3 v) {
  // The first vertex sets both corners; starting from zero would pull the origin into the bounds.
  if (m_Vertices.empty()) {
    m_BoundsMin = m_BoundsMax = v;
  } else {
    m_BoundsMin = glm::min(m_BoundsMin, v);
    m_BoundsMax = glm::max(m_BoundsMax, v);
  }
  m_Vertices.push_back(v);
  return static_cast<int>(m_Vertices.size()) - 1;
}

void NavGeometry::AddFace(int a, int b, int c, int area) {
  m_Indices.insert(m_Indices.end(), {a, b, c});
  m_TriangleAreas.push_back(area);
}

void NavGeometry::AddTriangles(std::span<const glm::vec3> vertices, std::span<const int> indices,
                               int area) {
  // The indices count from the caller's own first vertex: with 8 vertices already stored, index 0
  // becomes 8. They are not range-checked, so they must be valid for `vertices`.
  const int base = static_cast<int>(m_Vertices.size());
  for (const glm::vec3& v : vertices) AddVertex(v);
  // An incomplete last triple is left out: 7 indices give 2 triangles.
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    AddFace(base + indices[i], base + indices[i + 1], base + indices[i + 2], area);
}

void NavGeometry::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int area) {
  const int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
  AddFace(ia, ib, ic, area);
}

void NavGeometry::AddBox(const glm::mat4& unitCubeToWorld, int area) {
  // Each face as (normal axis, first tangent, second tangent) with first x second = normal, so
  // the corners below run counter-clockwise seen from outside.
  struct Face { glm::vec3 n, t1, t2; };
  static constexpr std::array<Face, 6> k_Faces{{
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  }};
  // A mirroring transform has a negative determinant and turns every face inside out, so the
  // winding is swapped back below.
  const bool mirrored = glm::determinant(glm::mat3(unitCubeToWorld)) < 0.0f;
  for (const Face& f : k_Faces) {
    std::array<int, 4> corner{};
    const std::array<glm::vec2, 4> signs{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (int i = 0; i < 4; ++i) {
      // Half a unit along each axis gives a cube of side 1. The first corner of the top face is
      // (-0.5, 0.5, -0.5).
      const glm::vec3 local = 0.5f * (f.n + signs[i].x * f.t1 + signs[i].y * f.t2);
      corner[i] = AddVertex(glm::vec3(unitCubeToWorld * glm::vec4(local, 1.0f)));
    }
    if (mirrored) {
      AddFace(corner[0], corner[2], corner[1], area);
      AddFace(corner[0], corner[3], corner[2], area);
    } else {
      AddFace(corner[0], corner[1], corner[2], area);
      AddFace(corner[0], corner[2], corner[3], area);
    }
  }
}

void NavGeometry::AddBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, int area) {
  // Applied right to left: scale, rotate, then move. The cube reaches 0.5 from its centre, hence
  // the doubled half extents.
  const glm::mat4 m = glm::translate(glm::mat4(1.0f), center) * glm::mat4_cast(rotation) *
                      glm::scale(glm::mat4(1.0f), halfExtents * 2.0f);
  AddBox(m, area);
}

void NavGeometry::AddSphere(glm::vec3 center, float radius, int area) {
  AddCapsule(center, center, radius, area);
}

void NavGeometry::AddCapsule(glm::vec3 pointA, glm::vec3 pointB, float radius, int area) {
  glm::vec3 axis = pointB - pointA;
  const float length = glm::length(axis);
  // Points that coincide give no direction, and dividing by the length would fail, so a sphere
  // stands upright.
  axis = length > 1e-6f ? axis / length : glm::vec3(0, 1, 0);
  // The helper must not be nearly parallel to the axis, or the cross product shrinks towards zero
  // and cannot be normalised.
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
  const glm::vec3 v = glm::cross(axis, u);

  // Rings from the pole below A to the pole beyond B; a sphere is a capsule of zero length.
  struct Ring { glm::vec3 center; float radius; };
  std::vector<Ring> rings;
  for (int i = 1; i <= k_HalfStacks; ++i) {
    // Angles of -60, -30 and 0 degrees, giving ring radii of 0.5, 0.87 and 1 times the radius; the
    // last is the equator at A.
    const float phi = -0.5f * k_Pi + 0.5f * k_Pi * static_cast<float>(i) / k_HalfStacks;
    rings.push_back({pointA + axis * (radius * std::sin(phi)), radius * std::cos(phi)});
  }
  // A sphere shares its equator between the halves.
  for (int i = length > 1e-6f ? 0 : 1; i < k_HalfStacks; ++i) {
    // Angles of 0, 30 and 60 degrees. A sphere starts at 30, so it has 5 rings and a capsule 6.
    const float phi = 0.5f * k_Pi * static_cast<float>(i) / k_HalfStacks;
    rings.push_back({pointB + axis * (radius * std::sin(phi)), radius * std::cos(phi)});
  }
  const int bottom = AddVertex(pointA - axis * radius);
  std::vector<int> ringStart;
  for (const Ring& r : rings) {
    // Each ring's 12 vertices are stored in a row, so slice s is found at the ring's start plus s.
    ringStart.push_back(static_cast<int>(m_Vertices.size()));
    for (int s = 0; s < k_RoundSlices; ++s) {
      const float a = 2.0f * k_Pi * static_cast<float>(s) / k_RoundSlices;
      AddVertex(r.center + r.radius * (std::cos(a) * u + std::sin(a) * v));
    }
  }
  const int top = AddVertex(pointB + axis * radius);

  // The solid is convex and holds its centre, so a face points outward when its normal points
  // away from the centre; that fixes every winding without bookkeeping.
  const glm::vec3 middle = 0.5f * (pointA + pointB);
  auto outward = [&](int a, int b, int c) {
    const glm::vec3 pa = m_Vertices[a], pb = m_Vertices[b], pc = m_Vertices[c];
    const glm::vec3 n = glm::cross(pb - pa, pc - pa);
    if (glm::dot(n, (pa + pb + pc) / 3.0f - middle) < 0.0f) std::swap(b, c);
    AddFace(a, b, c, area);
  };
  for (int s = 0; s < k_RoundSlices; ++s) {
    // The slice after 11 is 0 again, which closes the ring.
    const int next = (s + 1) % k_RoundSlices;
    outward(bottom, ringStart.front() + s, ringStart.front() + next);
    outward(top, ringStart.back() + s, ringStart.back() + next);
    // Each slice between neighbouring rings is a quad cut into two triangles. With the caps that
    // makes 120 triangles for a sphere and 144 for a capsule.
    for (size_t r = 0; r + 1 < ringStart.size(); ++r) {
      const int a = ringStart[r] + s, b = ringStart[r] + next;
      const int c = ringStart[r + 1] + next, d = ringStart[r + 1] + s;
      outward(a, b, c);
      outward(a, c, d);
    }
  }
}

void NavGeometry::AddAreaVolume(NavAreaVolume volume) { m_Volumes.push_back(std::move(volume)); }

void NavGeometry::AddAreaVolume(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                int area) {
  NavAreaVolume volume;
  volume.area = area;
  // Starting at opposite extremes lets the first corner set both. lowest() is needed because min()
  // is a tiny positive float and would be wrong for boxes below zero.
  volume.minY = std::numeric_limits<float>::max();
  volume.maxY = std::numeric_limits<float>::lowest();
  std::vector<glm::vec2> points;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the signs: i = 5 gives (1, -1, 1).
    const glm::vec3 local((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    const glm::vec3 p = center + rotation * (local * halfExtents);
    points.emplace_back(p.x, p.z);
    volume.minY = std::min(volume.minY, p.y);
    volume.maxY = std::max(volume.maxY, p.y);
  }
  // The volume is the box's outline seen from above, extended over its full height range, so a
  // tilted box covers more space than the box itself.
  volume.footprint = ConvexHull(std::move(points));
  m_Volumes.push_back(std::move(volume));
}

}  // namespace host::navigation
