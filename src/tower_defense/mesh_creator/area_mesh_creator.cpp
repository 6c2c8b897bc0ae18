/*
 * Turns the area's local-space triangles into world-space random points, and manages the outline
 * points as children of one holder transform. The outline methods reach the holder through
 * pointsCenter, which creates it on demand, so even GetPoints can add an entity. The outline
 * points and meshObject are separate data: moving a point here does not change the triangles.
 */
#include "tower_defense/mesh_creator/area_mesh_creator.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/entity.h"

namespace TowerDefense::MeshCreator {

void AreaMeshCreator::Register(host::TypeRegistry& registry) {
  registry.Type<AreaMeshCreator>("TowerDefense.MeshCreator.AreaMeshCreator")
      .Base<host::Behaviour>()
      .Field("meshObject", &AreaMeshCreator::meshObject)
      .Field("outSidePointsParent", &AreaMeshCreator::outSidePointsParent);
}

glm::vec3 AreaMeshCreator::GetRandomPointInside() const {
  return transform().TransformPoint(meshObject.RandomPointInMesh());
}

host::Transform* AreaMeshCreator::pointsCenter() {
  if (host::Transform* existing = outSidePointsParent.Get()) return existing;
  host::Engine* engine = entity().engine();
  if (engine == nullptr) return nullptr;
  host::Entity& points = engine->CreateEntity("Points");
  points.transform().SetParent(&transform(), false);
  // A quarter turn about x stands the holder's local z upright, so zeroing z in ForcePointsFlat
  // lays the points on a horizontal plane.
  points.transform().set_eulerAngles({90.0f, 0.0f, 0.0f});
  // Remembered so that the next call returns this holder and does not create a second one.
  outSidePointsParent = &points.transform();
  return &points.transform();
}

std::vector<glm::vec3> AreaMeshCreator::GetPoints() {
  std::vector<glm::vec3> points;
  if (host::Transform* center = pointsCenter()) {
    points.reserve(center->children().size());
    for (const host::Transform* child : center->children()) points.push_back(child->position());
  }
  return points;
}

void AreaMeshCreator::ForcePointsFlat() {
  host::Transform* center = pointsCenter();
  if (center == nullptr) return;
  for (host::Transform* child : center->children()) {
    glm::vec3 local = child->localPosition();
    local.z = 0.0f;
    child->set_localPosition(local);
  }
}

}  // namespace TowerDefense::MeshCreator
