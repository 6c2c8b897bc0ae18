/*
 * Tracks the agents inside the base's trigger and plays effects for arrivals and damage.
 * OnTriggerEnter adds an entry to m_CurrentAgentsInside and subscribes to the agent's removed
 * event. An agent can then leave by walking out or by being removed, and both paths meet in
 * RemoveAgent, which stops the charge effect when the list runs empty.
 */
#include "tower_defense/level/player_home_base.h"

#include <algorithm>

#include "action_game_framework/audio/random_audio_source.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/physics/collider.h"
#include "host/render/particle_system.h"
#include "tower_defense/agents/agent.h"
#include "tower_defense/agents/home_base_attacker.h"

namespace TowerDefense::Level {

void PlayerHomeBase::Register(host::TypeRegistry& registry) {
  registry.Type<PlayerHomeBase>("TowerDefense.Level.PlayerHomeBase")
      .Base<Core::Health::DamageableBehaviour>()
      .Field("chargePfx", &PlayerHomeBase::chargePfx)
      .Field("chargeSound", &PlayerHomeBase::chargeSound)
      .Field("attackPfx", &PlayerHomeBase::attackPfx)
      .Field("attackSound", &PlayerHomeBase::attackSound);
}

void PlayerHomeBase::Start() {
  DamageableBehaviour::Start();
  configuration.damaged.Subscribe(this, &PlayerHomeBase::OnDamaged);
  // Remembers that the subscription was made, so that OnDestroy on a base that never reached Start
  // does not try to undo it.
  m_ListensToDamage = true;
}

void PlayerHomeBase::OnDestroy() {
  DamageableBehaviour::OnDestroy();
  if (m_ListensToDamage) configuration.damaged.Unsubscribe(this, &PlayerHomeBase::OnDamaged);
  m_ListensToDamage = false;
  // Agents can outlive the base, so their removed events must stop referring to it. References
  // that no longer resolve are passed over.
  for (const host::Ref<Agents::Agent>& ref : m_CurrentAgentsInside)
    if (Agents::Agent* agent = ref.Get()) agent->removed.Unsubscribe(this, &PlayerHomeBase::OnAgentRemoved);
  m_CurrentAgentsInside.clear();
}

void PlayerHomeBase::OnDamaged(Core::Health::HealthChangeInfo) {
  if (host::ParticleSystem* pfx = attackPfx.Get()) pfx->Play();
  if (ActionGameFramework::Audio::RandomAudioSource* sound = attackSound.Get()) sound->PlayRandomClip();
}

void PlayerHomeBase::OnTriggerEnter(host::Collider& other) {
  const Agents::HomeBaseAttacker* attacker = other.entity().GetComponent<Agents::HomeBaseAttacker>();
  if (!attacker) return;
  Agents::Agent* agent = attacker->agent();
  if (!agent) return;
  // Added without a check for duplicates: each entry stands for one arrival and is taken out by
  // one departure.
  m_CurrentAgentsInside.emplace_back(agent);
  agent->removed.Subscribe(this, &PlayerHomeBase::OnAgentRemoved);
  if (host::ParticleSystem* pfx = chargePfx.Get()) pfx->Play();
  if (ActionGameFramework::Audio::RandomAudioSource* sound = chargeSound.Get()) sound->PlayRandomClip();
}

void PlayerHomeBase::OnTriggerExit(host::Collider& other) {
  if (const Agents::HomeBaseAttacker* attacker = other.entity().GetComponent<Agents::HomeBaseAttacker>())
    RemoveAgent(attacker->agent());
}

void PlayerHomeBase::OnAgentRemoved(Core::Health::DamageableBehaviour* behaviour) {
  if (!behaviour) return;
  // Each removal is handled once per subscription. Agents come from a pool, so the same object may
  // enter play again later.
  behaviour->removed.Unsubscribe(this, &PlayerHomeBase::OnAgentRemoved);
  RemoveAgent(dynamic_cast<Agents::Agent*>(behaviour));
}

void PlayerHomeBase::RemoveAgent(Agents::Agent* agent) {
  if (!agent) return;
  auto it = std::find_if(m_CurrentAgentsInside.begin(), m_CurrentAgentsInside.end(),
                         [agent](const host::Ref<Agents::Agent>& ref) { return ref.Get() == agent; });
  // Finding nothing is normal: an agent that walked out keeps its removed subscription, so its
  // later removal arrives here with no entry left.
  if (it == m_CurrentAgentsInside.end()) return;
  // Erases one entry only. From [A, A, B], removing A leaves [A, B] and the charge effect keeps
  // playing.
  m_CurrentAgentsInside.erase(it);
  // Entries of agents destroyed meanwhile count as gone.
  std::erase_if(m_CurrentAgentsInside, [](const host::Ref<Agents::Agent>& ref) { return !ref; });
  if (m_CurrentAgentsInside.empty())
    if (host::ParticleSystem* pfx = chargePfx.Get()) pfx->Stop();
}

}  // namespace TowerDefense::Level
