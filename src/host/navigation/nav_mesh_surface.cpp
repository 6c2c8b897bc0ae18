/*
 * Publishes the surface, its area and box records and the modifier to the type registry, and ties
 * the surface's enabled state to the navigation system. The surface stores no system pointer: each
 * call asks for the current one and skips the system's part when there is none. The modifier has
 * no enable or disable step here and only carries data.
 */
#include "host/navigation/nav_mesh_surface.h"

#include "host/content/type_registry.h"
#include "host/navigation/navigation_system.h"

namespace host {

void NavMeshSurface::Register(TypeRegistry& registry) {
  registry.Enum<NavMeshCollectObjects>("NavMeshCollectObjects", {{"All", NavMeshCollectObjects::All},
                                                                 {"Children", NavMeshCollectObjects::Children}});
  registry.Record<NavMeshArea>("NavMeshArea").Field("name", &NavMeshArea::name).Field("cost", &NavMeshArea::cost);
  registry.Record<NavMeshBox>("NavMeshBox")
      .Field("center", &NavMeshBox::center)
      .Field("size", &NavMeshBox::size)
      .Field("rotation", &NavMeshBox::rotation)
      .Field("area", &NavMeshBox::area);
  registry.Type<NavMeshSurface>("NavMeshSurface")
      .Base<Behaviour>()
      .Field("agentRadius", &NavMeshSurface::agentRadius)
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("maxClimb", &NavMeshSurface::maxClimb)
      .Field("maxSlope", &NavMeshSurface::maxSlope)
      .Field("cellSize", &NavMeshSurface::cellSize)
      .Field("tileSize", &NavMeshSurface::tileSize)
      .Field("collectObjects", &NavMeshSurface::collectObjects)
      .Field("layerMask", &NavMeshSurface::layerMask)
      .Field("defaultArea", &NavMeshSurface::defaultArea)
      .Field("areas", &NavMeshSurface::areas)
      .Field("boxes", &NavMeshSurface::boxes)
      .Method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

void NavMeshSurface::OnEnable() {
  Behaviour::OnEnable();
  if (NavigationSystem* system = NavigationSystem::Current()) system->AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
  // Leaves the system before the base class handles the disabling, the reverse of the order in
  // OnEnable.
  if (NavigationSystem* system = NavigationSystem::Current()) system->RemoveSurface(*this);
  Behaviour::OnDisable();
}

// Works in two steps: the request names this surface, then EnsureBuilt carries the build out
// within the call, so the caller need not wait for a later frame. Without a current system it does
// nothing, and lastBuildError keeps its old text.
void NavMeshSurface::BuildNavMesh() {
  if (NavigationSystem* system = NavigationSystem::Current()) {
    system->RequestBuild(*this);
    system->EnsureBuilt();
  }
}

void NavMeshModifier::Register(TypeRegistry& registry) {
  registry.Type<NavMeshModifier>("NavMeshModifier")
      .Base<Behaviour>()
      .Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild)
      .Field("overrideArea", &NavMeshModifier::overrideArea)
      .Field("area", &NavMeshModifier::area);
}

}  // namespace host
