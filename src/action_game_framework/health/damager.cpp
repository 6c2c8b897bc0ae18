/*
 * Keeps the damage amount and alignment for whoever handles a hit, and has two separate reactions
 * to contact. HasDamaged tells subscribers about a hit and is called from outside;
 * OnCollisionEnter only deals with the visual effect and neither applies damage nor raises the
 * event.
 */
#include "action_game_framework/health/damager.h"

#include "core/utilities/poolable.h"
#include "core/utilities/serializable_interface_codec.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/random.h"
#include "host/render/particle_system.h"

namespace ActionGameFramework::Health {

void Damager::Register(host::TypeRegistry& registry) {
  registry.Type<Damager>("ActionGameFramework.Health.Damager")
      .Base<host::Behaviour>()
      .Property<float>(
          "damage", [](const Damager& d) { return d.m_Damage; }, [](Damager& d, float value) { d.m_Damage = value; })
      .Field("chanceToSpawnCollisionPrefab", &Damager::chanceToSpawnCollisionPrefab)
      .Field("collisionParticles", &Damager::collisionParticles)
      .Field("alignment", &Damager::alignment)
      .Method("SetDamage", &Damager::SetDamage);
}

void Damager::SetDamage(float damageAmount) {
  // Zero is accepted: from 5, an amount of -1 leaves 5, while 0 stores 0.
  if (damageAmount < 0.0f) return;
  m_Damage = damageAmount;
}

void Damager::HasDamaged(glm::vec3 point, Core::Health::IAlignmentProvider*) { hasDamaged.SafelyRaise(point); }

Core::Health::IAlignmentProvider* Damager::alignmentProvider() const {
  if (!alignment.objectReference) return nullptr;
  return alignment.GetInterface();
}

void Damager::OnCollisionEnter(const host::Collision&) {
  host::ParticleSystem* particles = collisionParticles.Get();
  if (particles == nullptr) return;
  // With a chance of 0.25, a draw of 0.1 plays the effect and 0.6 returns here.
  if (host::Random::value() > chanceToSpawnCollisionPrefab) return;
  host::Entity& effect = Core::Utilities::Poolable::TryGetPoolable(particles->entity());
  // Moved before Play so the particles start at the damager. The system is looked up on the pooled
  // entity because particles belongs to the configured one.
  effect.transform().set_position(transform().position());
  if (auto* system = effect.GetComponent<host::ParticleSystem>()) system->Play();
}

}  // namespace ActionGameFramework::Health
