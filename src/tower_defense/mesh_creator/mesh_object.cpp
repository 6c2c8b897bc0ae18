/*
 * Keeps the summed area in step with the triangle list and uses it as the weight sum for random
 * picks. The constructor and the registered property both go through set_triangles, so loaded data
 * gets its sum as well.
 */
#include "tower_defense/mesh_creator/mesh_object.h"

#include <functional>

#include "core/extensions/ilist_extensions.h"
#include "host/content/type_registry.h"

namespace TowerDefense::MeshCreator {

void MeshObject::Register(host::TypeRegistry& registry) {
  registry.Record<MeshObject>("TowerDefense.MeshCreator.MeshObject")
      .Property<std::vector<Triangle>>(
          "triangles", [](const MeshObject& m) { return m.m_Triangles; },
          [](MeshObject& m, std::vector<Triangle> triangles) { m.set_triangles(std::move(triangles)); });
}

MeshObject::MeshObject(std::vector<Triangle> triangles) { set_triangles(std::move(triangles)); }

void MeshObject::set_triangles(std::vector<Triangle> triangles) {
  m_Triangles = std::move(triangles);
  m_CompleteArea = 0.0f;
  for (const Triangle& triangle : m_Triangles) m_CompleteArea += triangle.area();
}

glm::vec3 MeshObject::RandomPointInMesh() const {
  // With triangles of area 1 and 3 the sum is 4, so the second is picked three times in four. The
  // sum must match the weights the lambda returns.
  const Triangle& triangle = Core::Extensions::IListExtensions::WeightedSelection(
      m_Triangles, m_CompleteArea, [](const Triangle& t) { return t.area(); });
  return triangle.RandomPoint();
}

}  // namespace TowerDefense::MeshCreator
