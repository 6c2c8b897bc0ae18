/*
 * Registers the navigation component types after the host types they are registered alongside; the
 * function's own address serves as the key under which EnsureRegistered recognises this group on
 * repeated calls.
 */
#include "host/navigation/register_navigation_types.h"

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/navigation/nav_mesh_agent.h"
#include "host/navigation/nav_mesh_obstacle.h"
#include "host/navigation/nav_mesh_surface.h"

namespace host {

void RegisterNavigationTypes(TypeRegistry& registry) {
  RegisterHostTypes(registry);
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterNavigationTypes), [](TypeRegistry& r) {
    NavMeshSurface::Register(r);
    NavMeshModifier::Register(r);
    NavMeshObstacle::Register(r);
    NavMeshAgent::Register(r);
  });
}

}  // namespace host
