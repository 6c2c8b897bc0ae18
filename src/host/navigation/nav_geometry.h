#pragma once
// The input of a navigation build: a triangle soup in world space with an area per triangle, plus
// area volumes that re-mark the walkable surface inside them. Triangles face the side from which
// their corners run counter-clockwise (right-handed: the face normal is (b - a) x (c - a)); an
// upward face no steeper than the maximum slope is walkable, every other face only blocks.

#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "host/navigation/nav_types.h"

namespace host::navigation {

// A vertical prism: a convex footprint (x, z) between two heights. Walkable surface whose floor lies
// inside takes `area`; area k_NotWalkableArea removes it (grown by the agent radius like a wall).
struct NavAreaVolume {
  std::vector<glm::vec2> footprint;  // convex, x and z, either winding
  float minY = 0.0f;
  float maxY = 0.0f;
  int area = k_WalkableArea;
};

class NavGeometry {
 public:
  // ---- Triangles ----
  // `indices` holds three vertex indices per triangle into `vertices`.
  void AddTriangles(std::span<const glm::vec3> vertices, std::span<const int> indices,
                    int area = k_WalkableArea);
  void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int area = k_WalkableArea);

  // ---- Solids (outward-facing, so their tops are walkable) ----
  // The unit cube [-0.5, 0.5]³ mapped by `unitCubeToWorld` (rotation, scale, even a mirror).
  void AddBox(const glm::mat4& unitCubeToWorld, int area = k_WalkableArea);
  void AddBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = {1, 0, 0, 0},
              int area = k_WalkableArea);
  void AddSphere(glm::vec3 center, float radius, int area = k_WalkableArea);
  // A capsule between two segment end points.
  void AddCapsule(glm::vec3 pointA, glm::vec3 pointB, float radius, int area = k_WalkableArea);

  // ---- Area volumes ----
  void AddAreaVolume(NavAreaVolume volume);
  // A box's world footprint (the convex hull of its corners seen from above) and height range.
  void AddAreaVolume(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, int area);

  // ---- Reading ----
  bool empty() const { return m_TriangleAreas.empty(); }
  int triangleCount() const { return static_cast<int>(m_TriangleAreas.size()); }
  const std::vector<glm::vec3>& vertices() const { return m_Vertices; }
  const std::vector<int>& indices() const { return m_Indices; }
  const std::vector<int>& triangleAreas() const { return m_TriangleAreas; }
  const std::vector<NavAreaVolume>& volumes() const { return m_Volumes; }
  // Bounds of the triangles (volumes do not add surface, so they do not widen it).
  glm::vec3 boundsMin() const { return m_BoundsMin; }
  glm::vec3 boundsMax() const { return m_BoundsMax; }

 private:
  int AddVertex(glm::vec3 v);
  void AddFace(int a, int b, int c, int area);

  std::vector<glm::vec3> m_Vertices;
  std::vector<int> m_Indices;
  std::vector<int> m_TriangleAreas;
  std::vector<NavAreaVolume> m_Volumes;
  glm::vec3 m_BoundsMin{0.0f};
  glm::vec3 m_BoundsMax{0.0f};
};

}  // namespace host::navigation
