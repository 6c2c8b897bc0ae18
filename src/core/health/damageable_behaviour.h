#pragma once
// DamageableBehaviour: the behaviour that owns one Damageable (`configuration`), turns a hit at a
// point into a health change and turns death into removal.
//
// Death sequence for damage that takes health to 0, in this order:
//   configuration.healthChanged (old → 0), configuration.damaged, configuration.died — whose
//   subscribers include this behaviour (subscribed in Awake), which raises `died(this)` and calls
//   Remove(): SetHealth(0) (healthChanged 0 → 0), `removed(this)`, then what subclasses add
//   (agents go back to their pool) — and last, back in TakeDamage, `hit`.
// So a TakeDamage caller must expect the target to have been removed by the time the call returns.

#include <glm/glm.hpp>

#include "core/health/damageable.h"
#include "core/health/hit_info.h"
#include "host/core/behaviour.h"
#include "host/core/event.h"

namespace host {
class TypeRegistry;
}

namespace Core::Health {

class DamageableBehaviour : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  bool isDead() const { return configuration.isDead(); }

  // Overridable operations, in slot order.
  // The entity's world position.
  virtual glm::vec3 position() const;
  // Applies the damage through `configuration` (alignment and dead gates there) and raises `hit`
  // whether or not it was accepted.
  virtual void TakeDamage(float damageValue, glm::vec3 damagePoint, IAlignmentProvider* alignment);
  // configuration.Init(), then listen to configuration.died.
  void Awake() override;

 protected:
  // Kills with damage equal to the current health and no alignment (alignment cannot block it).
  virtual void Kill();

 public:
  // SetHealth(0), then `removed(this)`. Subclasses extend it (pooling, freeing placements).
  virtual void Remove();

  Damageable configuration;
  host::Event<HitInfo> hit;
  host::Event<DamageableBehaviour*> removed;
  host::Event<DamageableBehaviour*> died;

 private:
  void OnConfigurationDied(HealthChangeInfo info);
};

}  // namespace Core::Health
