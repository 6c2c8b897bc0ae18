#pragma once
// DeathEffect: plays a pooled particle effect where its entity is when a health record dies. It
// listens to one record at a time; AssignDamageable re-points it (the record of `damageableBehaviour`
// on creation).

#include <glm/glm.hpp>

#include "core/health/damageable_behaviour.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class ParticleSystem;
}  // namespace host

namespace Core::Health {

class DeathEffect : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  void Awake() override;
  // Moves the `died` subscription from the previous record to `damageable`. `owner` is the object the
  // record lives in: once it is gone the old subscription is dropped without touching the record.
  void AssignDamageable(Damageable* damageable, const host::Object* owner = nullptr);

  host::Ref<DamageableBehaviour> damageableBehaviour;
  host::Ref<host::ParticleSystem> deathParticleSystemPrefab;
  // Added to the entity position.
  glm::vec3 deathEffectOffset{0.0f};

 private:
  void OnDied(HealthChangeInfo info);

  Damageable* m_Damageable = nullptr;
  host::ObjectHandle m_DamageableOwner;
};

}  // namespace Core::Health
