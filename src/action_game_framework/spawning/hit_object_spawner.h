#pragma once
// Hit-object spawners: instantiate an entity where a hit landed and hand every HitObject in it the
// hit (new instances, not pooled). Wire InstantiateHitObject to a DamageableListener's `hit`.
// RandomHitObjectSpawner draws the template by weight; SingleHitObjectSpawner always uses one.
// Without a template nothing is spawned.

#include "action_game_framework/spawning/weighted_object_list.h"
#include "core/health/hit_info.h"
#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

namespace ActionGameFramework::Spawning {

class HitObjectSpawner : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Overridable operations, in slot order.
  virtual host::Entity* GetTemplateToInstantiate() = 0;
  // The new entity, or null when there was no template.
  virtual host::Entity* InstantiateHitObject(Core::Health::HitInfo hitInfo);
};

class RandomHitObjectSpawner : public HitObjectSpawner {
 public:
  static void Register(host::TypeRegistry& registry);

  WeightedObjectList objectList;

  host::Entity* GetTemplateToInstantiate() override { return objectList.WeightedSelection(); }
};

class SingleHitObjectSpawner : public HitObjectSpawner {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Entity> templateToSpawn;

  host::Entity* GetTemplateToInstantiate() override { return templateToSpawn.Get(); }
};

}  // namespace ActionGameFramework::Spawning
