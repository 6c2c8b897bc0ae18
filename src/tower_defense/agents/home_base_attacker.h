#pragma once
// HomeBaseAttacker: on an agent's entity. When the agent reaches its final node it charges for
// `homeBaseAttackChargeTime` seconds, then hits the home base on that node with the damage of the
// entity's Damager and removes the agent (whether or not it dealt damage). An agent that dies while
// charging, or leaves play otherwise, never hits.

#include <optional>

#include "core/utilities/timer.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}
namespace Core::Health {
class DamageableBehaviour;
}
namespace TowerDefense::Nodes {
class Node;
}

namespace TowerDefense::Agents {

class Agent;

class HomeBaseAttacker : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  float homeBaseAttackChargeTime = 0.5f;  // seconds

  Agent* agent() const;
  bool isChargingHomeBaseAttack() const { return m_IsChargingHomeBaseAttack; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  virtual void OnDestinationReached(Nodes::Node* homeBase);
  virtual void AttackHomeBase();
  virtual void OnDied(Core::Health::DamageableBehaviour* behaviour);

  std::optional<Core::Utilities::Timer> m_HomeBaseAttackTimer;
  bool m_IsChargingHomeBaseAttack = false;
  host::Ref<Core::Health::DamageableBehaviour> m_FinalDestinationDamageableBehaviour;
  host::Ref<Agent> m_Agent;
};

}  // namespace TowerDefense::Agents
