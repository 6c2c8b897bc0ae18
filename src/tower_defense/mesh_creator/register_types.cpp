/*
 * Registers the mesh types as one group, after the host types they build on.
 */
#include "tower_defense/mesh_creator/register_types.h"

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "tower_defense/mesh_creator/area_mesh_creator.h"
#include "tower_defense/mesh_creator/mesh_object.h"
#include "tower_defense/mesh_creator/triangle.h"

namespace TowerDefense::MeshCreator {

void RegisterMeshCreatorTypes(host::TypeRegistry& registry) {
  host::RegisterHostTypes(registry);
  // The function's own address serves as the key of this group, so a repeated call does not
  // register the types again.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterMeshCreatorTypes), [](host::TypeRegistry& r) {
    Triangle::Register(r);
    MeshObject::Register(r);
    AreaMeshCreator::Register(r);
  });
}

}  // namespace TowerDefense::MeshCreator
