#pragma once
// AttackingAgent: an agent that, when towers block its path, walks to the end of the partial path,
// attacks the tower in the way with its weapon (an IAgentWeapon on its entity) and walks on once
// that tower is gone.

#include "host/core/ref.h"
#include "tower_defense/agents/agent.h"

namespace TowerDefense::Agents {

class IAgentWeapon;

class AttackingAgent : public Agent {
 public:
  static void Register(host::TypeRegistry& registry);

  // The base step, then arms the weapon with the agent's alignment and switches it off.
  void Initialize() override;
  // The base step, then forgets the target tower and switches the weapon off.
  void Remove() override;

  Core::Health::DamageableBehaviour* targetTower() const { return m_TargetTower.Get(); }

 protected:
  void PathUpdate() override;
  void OnPartialPathUpdate() override;
  virtual void OnTargetTowerDestroyed(Core::Health::DamageableBehaviour* tower);

  void AttackingUpdate();
  // The weapon sensor's current target if it is a tower.
  Core::Health::DamageableBehaviour* GetClosestTower();
  IAgentWeapon* LazyLoadWeapon();
  void SetWeaponEnabled(bool enabled);

  host::Ref<Core::Health::DamageableBehaviour> m_TargetTower;
  host::Ref<IAgentWeapon> m_AttackAffector;

 private:
  void SetTargetTower(Core::Health::DamageableBehaviour* tower);
};

}  // namespace TowerDefense::Agents
