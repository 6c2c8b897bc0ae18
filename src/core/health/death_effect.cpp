/*
 * Spawns and plays a particle effect when the watched Damageable raises `died`. Awake passes the
 * configured behaviour's record to AssignDamageable, which keeps a single subscription. OnDied
 * then gets an instance of the prefab, pooled where possible, places it and starts it. Other code
 * can call AssignDamageable later to switch records.
 */
#include "core/health/death_effect.h"

#include "core/utilities/poolable.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/render/particle_system.h"

namespace Core::Health {

void DeathEffect::Register(host::TypeRegistry& registry) {
  registry.Type<DeathEffect>("Core.Health.DeathEffect")
      .Base<host::Behaviour>()
      .Field("damageableBehaviour", &DeathEffect::damageableBehaviour)
      .Field("deathParticleSystemPrefab", &DeathEffect::deathParticleSystemPrefab)
      .Field("deathEffectOffset", &DeathEffect::deathEffectOffset);
}

void DeathEffect::Awake() {
  if (DamageableBehaviour* behaviour = damageableBehaviour.Get()) AssignDamageable(&behaviour->configuration, behaviour);
}

void DeathEffect::AssignDamageable(Damageable* damageable, const host::Object* owner) {
  // A zero slot means no owner was recorded: the old record is then taken as still present, so it
  // must outlive its subscription.
  const bool previousIsThere = m_DamageableOwner.slot == 0 || host::Object::IsLive(m_DamageableOwner);
  if (m_Damageable != nullptr && previousIsThere) m_Damageable->died.Unsubscribe(this, &DeathEffect::OnDied);
  m_Damageable = damageable;
  m_DamageableOwner = owner ? owner->handle() : host::ObjectHandle{};
  if (m_Damageable != nullptr) m_Damageable->died.Subscribe(this, &DeathEffect::OnDied);
}

void DeathEffect::OnDied(HealthChangeInfo) {
  host::ParticleSystem* prefab = deathParticleSystemPrefab.Get();
  if (prefab == nullptr) return;
  host::Entity& effect = Core::Utilities::Poolable::TryGetPoolable(prefab->entity());
  // Placed before Play: an entity at (10, 0, 5) with offset (0, 1, 0) puts the effect at (10, 1,
  // 5).
  effect.transform().set_position(transform().position() + deathEffectOffset);
  if (auto* particles = effect.GetComponent<host::ParticleSystem>()) particles->Play();
}

}  // namespace Core::Health
