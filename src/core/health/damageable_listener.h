#pragma once
// DamageableListener: forwards the health events of a DamageableBehaviour to configured events
// wired in scene data. Subscribed while enabled; the behaviour is found on the same entity when not set.

#include "core/health/damageable_behaviour.h"
#include "core/health/health_events.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Core::Health {

class DamageableListener : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<DamageableBehaviour> damageableBehaviour;

  HealthChangeEvent damaged;
  HealthChangeEvent healed;
  host::ConfiguredEvent<> died;
  host::ConfiguredEvent<> reachedMaxHealth;
  HealthChangeEvent healthChanged;
  HitEvent hit;

  // Overridable operations, in slot order.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnDeath(HealthChangeInfo info);
  virtual void OnReachedMaxHealth();
  virtual void OnHealed(HealthChangeInfo info);
  virtual void OnDamaged(HealthChangeInfo info);
  virtual void OnHealthChanged(HealthChangeInfo info);
  virtual void OnHit(HitInfo info);

 private:
  void LazyLoad();
  // The behaviour the handlers are subscribed to (the one found when enabled).
  host::Ref<DamageableBehaviour> m_Subscribed;
};

}  // namespace Core::Health
