#pragma once
// HitObject: something spawned where a hit landed (sparks, numbers); the hit-object spawners
// (hit_object_spawner.h) hand it the hit that made it. No concrete kind ships with the game logic.

#include "core/health/hit_info.h"
#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

namespace ActionGameFramework::Spawning {

class HitObject : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  virtual void SetHitInfo(Core::Health::HitInfo info) = 0;
};

// Registers HitObject, the spawners (and the host types they build on). Safe to call more than once.
void RegisterSpawningTypes(host::TypeRegistry& registry);

}  // namespace ActionGameFramework::Spawning
