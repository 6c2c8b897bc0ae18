/*
 * Passes damage on to the health record and turns the record's death into removal. Awake makes
 * that link by subscribing to the record's died event; until then a death there raises neither
 * died nor removed here.
 */
#include "core/health/damageable_behaviour.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"

namespace Core::Health {

void DamageableBehaviour::Register(host::TypeRegistry& registry) {
  registry.Type<DamageableBehaviour>("Core.Health.DamageableBehaviour")
      .Base<host::Behaviour>()
      .Field("configuration", &DamageableBehaviour::configuration)
      .Method("Remove", &DamageableBehaviour::Remove);
}

glm::vec3 DamageableBehaviour::position() const { return transform().position(); }

void DamageableBehaviour::TakeDamage(float damageValue, glm::vec3 damagePoint, IAlignmentProvider* alignment) {
  HealthChangeInfo info;
  configuration.TakeDamage(damageValue, alignment, info);
  hit.SafelyRaise(HitInfo(info, damagePoint));
}

void DamageableBehaviour::Awake() {
  configuration.Init();
  configuration.died.Subscribe(this, &DamageableBehaviour::OnConfigurationDied);
}

void DamageableBehaviour::Kill() {
  if (isDead()) return;
  // Goes straight to the record, so hit is not raised.
  configuration.TakeDamage(configuration.currentHealth(), nullptr);
}

void DamageableBehaviour::Remove() {
  // SetHealth never raises the record's died event, so Remove cannot lead back into
  // OnConfigurationDied.
  configuration.SetHealth(0.0f);
  removed.SafelyRaise(this);
}

void DamageableBehaviour::OnConfigurationDied(HealthChangeInfo) {
  died.SafelyRaise(this);
  Remove();
}

}  // namespace Core::Health
