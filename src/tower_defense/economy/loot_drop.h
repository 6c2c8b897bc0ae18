#pragma once
// LootDrop: pays `lootDropped` into the level's currency when its agent is killed by a hostile
// aligned attacker (the attacker's alignment may harm the agent's). Kills without an alignment
// (Kill()), and agents that reach the home base (removed without dying), pay nothing. One payment
// per life: it listens while enabled and stops listening once it paid; pooled agents are enabled
// again on reuse, so each life listens afresh.

#include "core/health/damageable_behaviour.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Economy {

class LootDrop : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured per agent template.
  int lootDropped = 1;

  // Overridable operations, in slot order.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnDeath(Core::Health::HealthChangeInfo info);

  host::Ref<Core::Health::DamageableBehaviour> m_DamageableBehaviour;

 private:
  // The behaviour OnDeath is subscribed to (none once it paid or was disabled).
  host::Ref<Core::Health::DamageableBehaviour> m_Subscribed;
  void Unsubscribe();
};

// Registers LootDrop (and the types it builds on). Safe to call more than once.
void RegisterLootDropTypes(host::TypeRegistry& registry);

}  // namespace TowerDefense::Economy
