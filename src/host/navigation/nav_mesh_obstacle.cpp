/*
 * Publishes the obstacle's fields to the type registry by name and keeps the obstacle entered in a
 * navigation system while it is enabled. OnEnable looks up the current system and stores it, and
 * OnDisable leaves through that pointer. If no system is current on enabling, both skip the
 * system.
 */
#include "host/navigation/nav_mesh_obstacle.h"

#include "host/content/type_registry.h"
#include "host/navigation/navigation_system.h"

namespace host {

void NavMeshObstacle::Register(TypeRegistry& registry) {
  registry.Enum<NavMeshObstacleShape>("NavMeshObstacleShape", {{"Box", NavMeshObstacleShape::Box},
                                                               {"Cylinder", NavMeshObstacleShape::Cylinder}});
  registry.Type<NavMeshObstacle>("NavMeshObstacle")
      .Base<Behaviour>()
      .Field("shape", &NavMeshObstacle::m_Shape)
      .Field("center", &NavMeshObstacle::m_Center)
      .Field("size", &NavMeshObstacle::m_Size)
      .Field("radius", &NavMeshObstacle::m_Radius)
      .Field("height", &NavMeshObstacle::m_Height)
      .Field("carving", &NavMeshObstacle::m_Carving)
      .Field("carvingMoveThreshold", &NavMeshObstacle::m_CarvingMoveThreshold);
}

void NavMeshObstacle::OnEnable() {
  Behaviour::OnEnable();
  m_System = NavigationSystem::Current();
  if (m_System) m_System->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
  // Uses the stored system, so removal reaches the one that took the obstacle.
  if (m_System) m_System->RemoveObstacle(*this);
  m_System = nullptr;
  Behaviour::OnDisable();
}

}  // namespace host
