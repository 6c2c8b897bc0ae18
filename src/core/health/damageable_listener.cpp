/*
 * Forwards the events of a damageable behaviour and its health record to this component's own
 * configurable events. The subscriptions last from OnEnable to OnDisable, and m_Subscribed
 * remembers which behaviour holds them in between. Each handler does nothing but invoke the
 * matching event.
 */
#include "core/health/damageable_listener.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"

namespace Core::Health {

void DamageableListener::Register(host::TypeRegistry& registry) {
  registry.Type<DamageableListener>("Core.Health.DamageableListener")
      .Base<host::Behaviour>()
      .Field("damageableBehaviour", &DamageableListener::damageableBehaviour)
      .Field("damaged", &DamageableListener::damaged)
      .Field("healed", &DamageableListener::healed)
      .Field("died", &DamageableListener::died)
      .Field("reachedMaxHealth", &DamageableListener::reachedMaxHealth)
      .Field("healthChanged", &DamageableListener::healthChanged)
      .Field("hit", &DamageableListener::hit);
}

void DamageableListener::LazyLoad() {
  // An already assigned behaviour wins; GetComponent is only the fallback.
  if (!damageableBehaviour) damageableBehaviour = GetComponent<DamageableBehaviour>();
}

void DamageableListener::Awake() { LazyLoad(); }

void DamageableListener::OnEnable() {
  // Tried again here, because Awake may have found no behaviour.
  LazyLoad();
  DamageableBehaviour* behaviour = damageableBehaviour.Get();
  // Leaving here keeps m_Subscribed unset, so OnDisable has nothing to undo.
  if (!behaviour) return;
  // Has to be a reference: the handlers must be attached to the live record, not to a copy of it.
  Damageable& health = behaviour->configuration;
  health.died.Subscribe(this, &DamageableListener::OnDeath);
  health.reachedMaxHealth.Subscribe(this, &DamageableListener::OnReachedMaxHealth);
  health.healed.Subscribe(this, &DamageableListener::OnHealed);
  health.damaged.Subscribe(this, &DamageableListener::OnDamaged);
  health.healthChanged.Subscribe(this, &DamageableListener::OnHealthChanged);
  behaviour->hit.Subscribe(this, &DamageableListener::OnHit);
  m_Subscribed = behaviour;
}

void DamageableListener::OnDisable() {
  // Unsubscribes from the behaviour it subscribed to, even if the field was re-pointed since.
  DamageableBehaviour* behaviour = m_Subscribed.Get();
  // Cleared before the null test, so the reference is dropped even when the behaviour is gone, and
  // a repeated disable finds nothing to release.
  m_Subscribed = nullptr;
  if (!behaviour) return;
  Damageable& health = behaviour->configuration;
  // Mirrors the subscriptions in OnEnable; an event added there needs its counterpart here, or it
  // would keep arriving while the listener is disabled.
  health.died.Unsubscribe(this, &DamageableListener::OnDeath);
  health.reachedMaxHealth.Unsubscribe(this, &DamageableListener::OnReachedMaxHealth);
  health.healed.Unsubscribe(this, &DamageableListener::OnHealed);
  health.damaged.Unsubscribe(this, &DamageableListener::OnDamaged);
  health.healthChanged.Unsubscribe(this, &DamageableListener::OnHealthChanged);
  behaviour->hit.Unsubscribe(this, &DamageableListener::OnHit);
}

// The change info is dropped here, as the outgoing died event is invoked without arguments.
void DamageableListener::OnDeath(HealthChangeInfo) { died.Invoke(); }
void DamageableListener::OnReachedMaxHealth() { reachedMaxHealth.Invoke(); }
void DamageableListener::OnHealed(HealthChangeInfo info) { healed.Invoke(info); }
void DamageableListener::OnDamaged(HealthChangeInfo info) { damaged.Invoke(info); }
void DamageableListener::OnHealthChanged(HealthChangeInfo info) { healthChanged.Invoke(info); }
void DamageableListener::OnHit(HitInfo info) { hit.Invoke(info); }

}  // namespace Core::Health
