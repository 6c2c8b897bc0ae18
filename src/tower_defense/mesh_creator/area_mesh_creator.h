#pragma once
// AreaMeshCreator: a flat walkable area made of triangles, in this entity's local space. Agents and
// waves draw uniform random points of it in world space.
//
// The authoring helpers (pointsCenter, GetPoints, ForcePointsFlat) serve laying out the area's
// outline; play uses only GetRandomPointInside.

#include <vector>

#include <glm/glm.hpp>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "tower_defense/mesh_creator/mesh_object.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::MeshCreator {

class AreaMeshCreator : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // A uniform random point of the area, in world space.
  glm::vec3 GetRandomPointInside() const;

  // The parent of the outline points, created when missing as a child named "Points", turned to
  // Euler angles (90, 0, 0). Null only when this entity is template data (no engine to create in).
  host::Transform* pointsCenter();
  // World positions of the children of pointsCenter, in child order.
  std::vector<glm::vec3> GetPoints();
  // Sets the local z of every outline point to 0.
  void ForcePointsFlat();

  MeshObject meshObject;
  host::Ref<host::Transform> outSidePointsParent;
};

}  // namespace TowerDefense::MeshCreator
