#pragma once
// MeshObject: the triangles of a node area and their summed area. A random point is uniform over
// the whole surface: triangles are picked in proportion to their area.

#include <vector>

#include <glm/glm.hpp>

#include "tower_defense/mesh_creator/triangle.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::MeshCreator {

class MeshObject {
 public:
  static void Register(host::TypeRegistry& registry);

  MeshObject() = default;
  explicit MeshObject(std::vector<Triangle> triangles);

  const std::vector<Triangle>& triangles() const { return m_Triangles; }
  void set_triangles(std::vector<Triangle> triangles);
  float completeArea() const { return m_CompleteArea; }

  // In the area's local space. An area of 0 fails with "WeightSum should be a positive value".
  glm::vec3 RandomPointInMesh() const;

 private:
  std::vector<Triangle> m_Triangles;
  float m_CompleteArea = 0.0f;
};

}  // namespace TowerDefense::MeshCreator
