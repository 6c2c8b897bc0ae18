#pragma once
// Damager: a source of contact damage (projectiles and weapons carry one). The damage zones of the
// body it hits read `damage` and `alignmentProvider`, apply the damage and call HasDamaged. On a
// physics contact of its own collider it may play its collision particles at its position.

#include <glm/glm.hpp>

#include "core/health/i_alignment_provider.h"
#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class ParticleSystem;
}  // namespace host

namespace ActionGameFramework::Health {

class Damager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  float damage() const { return m_Damage; }
  // Stores the amount unless it is negative (then the previous damage stays).
  void SetDamage(float damageAmount);
  // Raises hasDamaged with the hit point; `otherAlignment` is not consulted.
  void HasDamaged(glm::vec3 point, Core::Health::IAlignmentProvider* otherAlignment);
  Core::Health::IAlignmentProvider* alignmentProvider() const;

  void OnCollisionEnter(const host::Collision& collision) override;

  host::Event<glm::vec3> hasDamaged;
  // Probability (0..1) of playing the collision particles on a contact.
  float chanceToSpawnCollisionPrefab = 1.0f;
  // Pooled effect played at the damager on contact; none plays nothing.
  host::Ref<host::ParticleSystem> collisionParticles;
  mutable Core::Health::SerializableIAlignmentProvider alignment;

 private:
  float m_Damage = 0.0f;
};

}  // namespace ActionGameFramework::Health
