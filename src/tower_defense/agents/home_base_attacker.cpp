/*
 * Turns an agent's arrival into one delayed hit on the home base. The arrival event stores the
 * target and starts or resets the timer, Update ticks it while the charging flag is set, and the
 * timer's callback deals the damage and removes the agent. Death and disabling only clear the
 * flag, which freezes the timer until the next arrival resets it.
 */
#include "tower_defense/agents/home_base_attacker.h"

#include "action_game_framework/health/damager.h"
#include "core/health/damageable_behaviour.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "tower_defense/agents/agent.h"
#include "tower_defense/nodes/node.h"

namespace TowerDefense::Agents {

void HomeBaseAttacker::Register(host::TypeRegistry& registry) {
  registry.Type<HomeBaseAttacker>("TowerDefense.Agents.HomeBaseAttacker")
      .Base<host::Behaviour>()
      .Field("homeBaseAttackChargeTime", &HomeBaseAttacker::homeBaseAttackChargeTime);
}

Agent* HomeBaseAttacker::agent() const { return m_Agent.Get(); }

void HomeBaseAttacker::Awake() {
  m_Agent = GetComponent<Agent>();
  if (Agent* owner = m_Agent.Get()) {
    owner->destinationReached.Subscribe(this, &HomeBaseAttacker::OnDestinationReached);
    owner->died.Subscribe(this, &HomeBaseAttacker::OnDied);
  }
}

void HomeBaseAttacker::Update() {
  if (m_IsChargingHomeBaseAttack && m_HomeBaseAttackTimer) m_HomeBaseAttackTimer->Tick(host::Time::deltaTime());
}

void HomeBaseAttacker::OnDisable() { m_IsChargingHomeBaseAttack = false; }

void HomeBaseAttacker::OnDestroy() {
  // The agent may already be gone here; the reference then yields null and there is nothing to
  // unsubscribe from.
  if (Agent* owner = m_Agent.Get()) {
    owner->destinationReached.Unsubscribe(this, &HomeBaseAttacker::OnDestinationReached);
    owner->died.Unsubscribe(this, &HomeBaseAttacker::OnDied);
  }
}

void HomeBaseAttacker::OnDestinationReached(Nodes::Node* homeBase) {
  // A null node still starts the charge: the target stays empty, and AttackHomeBase later logs a
  // warning if there is a Damager and removes the agent.
  m_FinalDestinationDamageableBehaviour =
      homeBase ? homeBase->GetComponent<Core::Health::DamageableBehaviour>() : nullptr;
  // The timer is created on the first arrival and reused afterwards. Its callback captures this,
  // which holds because the timer is a member.
  if (m_HomeBaseAttackTimer) m_HomeBaseAttackTimer->Reset();
  else m_HomeBaseAttackTimer.emplace(homeBaseAttackChargeTime, [this] { AttackHomeBase(); });
  m_IsChargingHomeBaseAttack = true;
}

void HomeBaseAttacker::AttackHomeBase() {
  m_IsChargingHomeBaseAttack = false;
  Agent* owner = m_Agent.Get();
  if (const auto* damager = GetComponent<ActionGameFramework::Health::Damager>()) {
    if (Core::Health::DamageableBehaviour* homeBase = m_FinalDestinationDamageableBehaviour.Get()) {
      homeBase->TakeDamage(damager->damage(), owner ? owner->position() : transform().position(),
                           owner ? owner->configuration.alignmentProvider() : nullptr);
    } else {
      host::Log::Warning("[LEVEL] Agent \"{}\" reached a final node without a home base; no damage dealt",
                         entity().name());
    }
  }
  // Removal comes last, since the hit above reads the agent's position and alignment.
  if (owner) owner->Remove();
}

void HomeBaseAttacker::OnDied(Core::Health::DamageableBehaviour*) { m_IsChargingHomeBaseAttack = false; }

}  // namespace TowerDefense::Agents
