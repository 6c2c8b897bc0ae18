/*
 * Registers the spawning types with the host's type registry. RegisterSpawningTypes is the entry
 * point: it brings in the host types first, then runs the Register function of each spawning type
 * inside one guarded block.
 */
#include "action_game_framework/spawning/hit_object.h"

#include "action_game_framework/spawning/hit_object_spawner.h"
#include "action_game_framework/spawning/weighted_object_list.h"

#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"

namespace ActionGameFramework::Spawning {

void HitObject::Register(host::TypeRegistry& registry) {
  registry.Type<HitObject>("ActionGameFramework.Spawning.HitObject").Base<host::Behaviour>();
}

void RegisterSpawningTypes(host::TypeRegistry& registry) {
  host::RegisterHostTypes(registry);
  // The function's own address serves as the key that identifies this block to the registry, so it
  // needs no separate name or flag. A new spawning type has to be added to the lambda.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterSpawningTypes),
                            [](host::TypeRegistry& r) {
                              HitObject::Register(r);
                              WeightedObject::Register(r);
                              WeightedObjectList::Register(r);
                              HitObjectSpawner::Register(r);
                              RandomHitObjectSpawner::Register(r);
                              SingleHitObjectSpawner::Register(r);
                            });
}

}  // namespace ActionGameFramework::Spawning
