#pragma once
// ContactDestroyer: returns its projectile to the pool on any physics collision, or once it falls
// below `yDestroyPoint`. Only an active entity is returned, so a second request in the same frame
// does nothing. Keep it last on the entity: behaviours after it no longer see the contact.

#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Towers::Projectiles {

class ContactDestroyer : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  float yDestroyPoint = -50.0f;

  void Update() override;
  void OnCollisionEnter(const host::Collision& collision) override;

 private:
  void ReturnToPool();
};

}  // namespace TowerDefense::Towers::Projectiles
