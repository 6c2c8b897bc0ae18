/*
 * Turns a hit into a spawned entity. The base spawner holds the whole sequence and asks the
 * derived class only for the template, through the virtual GetTemplateToInstantiate, so random and
 * fixed spawners share the same placement and hand-over of the hit.
 */
#include "action_game_framework/spawning/hit_object_spawner.h"

#include <vector>

#include "action_game_framework/spawning/hit_object.h"
#include "host/content/instantiate.h"
#include "host/content/type_registry.h"

namespace ActionGameFramework::Spawning {

void HitObjectSpawner::Register(host::TypeRegistry& registry) {
  registry.Type<HitObjectSpawner>("ActionGameFramework.Spawning.HitObjectSpawner")
      .Base<host::Behaviour>()
      .Method("InstantiateHitObject", &HitObjectSpawner::InstantiateHitObject);
}

void RandomHitObjectSpawner::Register(host::TypeRegistry& registry) {
  registry.Type<RandomHitObjectSpawner>("ActionGameFramework.Spawning.RandomHitObjectSpawner")
      .Base<HitObjectSpawner>()
      .Field("objectList", &RandomHitObjectSpawner::objectList);
}

void SingleHitObjectSpawner::Register(host::TypeRegistry& registry) {
  registry.Type<SingleHitObjectSpawner>("ActionGameFramework.Spawning.SingleHitObjectSpawner")
      .Base<HitObjectSpawner>()
      .Field("templateToSpawn", &SingleHitObjectSpawner::templateToSpawn);
}

host::Entity* HitObjectSpawner::InstantiateHitObject(Core::Health::HitInfo hitInfo) {
  // Called once per hit, because the random spawner makes a new draw on each call.
  host::Entity* templateEntity = GetTemplateToInstantiate();
  if (!templateEntity) return nullptr;
  // The quaternion takes w first, so this is the identity: the instance appears at the damage
  // point without the hit's direction turning it.
  host::Entity& spawned = host::Instantiate(*templateEntity, hitInfo.damagePoint(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  std::vector<HitObject*> hitObjects;
  spawned.GetComponentsInChildren(hitObjects);
  // One template may carry several HitObjects, and each gets its own copy of the hit. With none,
  // the entity is still spawned and returned.
  for (HitObject* hitObject : hitObjects) hitObject->SetHitInfo(hitInfo);
  return &spawned;
}

}  // namespace ActionGameFramework::Spawning
