/*
 * Turns the targetter's enter and exit events into slows on agents. Entering adds or reuses the
 * agent's AgentSlower, records the agent and listens for its removal; exiting, removal or this
 * component's destruction takes the record back. The list of records and the subscriptions to
 * `removed` move in step, one of each per slow applied, and any new path must keep them so.
 */
#include "tower_defense/affectors/slow_affector.h"

#include <algorithm>

#include "host/audio/audio_source.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/render/particle_system.h"
#include "tower_defense/agents/agent.h"
#include "tower_defense/agents/agent_slower.h"
#include "tower_defense/targetting/targetter.h"

namespace TowerDefense::Affectors {

using ActionGameFramework::Health::Targetable;

void SlowAffector::Register(host::TypeRegistry& registry) {
  registry.Type<SlowAffector>("TowerDefense.Affectors.SlowAffector")
      .Base<PassiveAffector>()
      .Field("slowFactor", &SlowAffector::slowFactor)
      .Field("enterParticleSystem", &SlowAffector::enterParticleSystem)
      .Field("slowFxPrefab", &SlowAffector::slowFxPrefab)
      .Field("audioSource", &SlowAffector::audioSource);
}

void SlowAffector::Awake() {
  Targetting::Targetter* sensor = towerTargetter.Get();
  if (!sensor) return;
  sensor->targetEntersRange.Subscribe(this, &SlowAffector::OnTargetEntersRange);
  sensor->targetExitsRange.Subscribe(this, &SlowAffector::OnTargetExitsRange);
  // Remembers which targetter was subscribed to, so OnDestroy unsubscribes from that one even if
  // `towerTargetter` has been reassigned since.
  m_Subscribed = sensor;
}

void SlowAffector::OnDestroy() {
  if (Targetting::Targetter* sensor = m_Subscribed.Get()) {
    sensor->targetEntersRange.Unsubscribe(this, &SlowAffector::OnTargetEntersRange);
    sensor->targetExitsRange.Unsubscribe(this, &SlowAffector::OnTargetExitsRange);
  }
  // Lift our slows from the agents still in range, last applied first.
  while (!m_SlowedAgents.empty()) {
    Agents::Agent* agent = m_SlowedAgents.back().Get();
    // The entry is dropped before anything else happens, so the loop shrinks the list on each
    // pass, also when the agent no longer exists and is skipped.
    m_SlowedAgents.pop_back();
    if (!agent) continue;
    agent->removed.Unsubscribe(this, &SlowAffector::OnSlowedAgentRemoved);
    if (auto* slower = agent->GetComponent<Agents::AgentSlower>()) slower->RemoveSlow(slowFactor);
  }
}

void SlowAffector::OnTargetEntersRange(Targetable* other) {
  // Targets that are not agents yield null from the cast and are ignored.
  if (auto* agent = dynamic_cast<Agents::Agent*>(other)) AttachSlowComponent(*agent);
}

void SlowAffector::OnTargetExitsRange(Targetable* other) {
  if (auto* agent = dynamic_cast<Agents::Agent*>(other)) RemoveSlowComponent(*agent);
}

void SlowAffector::AttachSlowComponent(Agents::Agent& target) {
  auto* slower = target.GetComponent<Agents::AgentSlower>();
  // An agent already slowed by another source keeps its one slower, which then lists both factors;
  // a second component would set the speed without knowing of the first.
  if (!slower) slower = &target.entity().AddComponent<Agents::AgentSlower>();
  slower->Initialize(slowFactor, slowFxPrefab.Get(), target.appliedEffectOffset, target.appliedEffectScale);
  m_SlowedAgents.emplace_back(&target);
  target.removed.Subscribe(this, &SlowAffector::OnSlowedAgentRemoved);
  if (host::ParticleSystem* particles = enterParticleSystem.Get()) particles->Play();
  if (host::AudioSource* audio = audioSource.Get()) audio->Play();
}

void SlowAffector::RemoveSlowComponent(Agents::Agent& target) {
  // Unsubscribes only if a record was found, since OnSlowedAgentRemoved may already have dropped
  // both record and subscription.
  if (Forget(&target)) target.removed.Unsubscribe(this, &SlowAffector::OnSlowedAgentRemoved);
  if (auto* slower = target.GetComponent<Agents::AgentSlower>()) slower->RemoveSlow(slowFactor);
}

void SlowAffector::OnSlowedAgentRemoved(Core::Health::DamageableBehaviour* agent) {
  // The agent's slower resets itself when it leaves play; only our record of it goes here.
  if (Forget(dynamic_cast<Agents::Agent*>(agent)) && agent)
    agent->removed.Unsubscribe(this, &SlowAffector::OnSlowedAgentRemoved);
}

bool SlowAffector::Forget(const Agents::Agent* agent) {
  auto it = std::find_if(m_SlowedAgents.rbegin(), m_SlowedAgents.rend(),
                         [agent](const host::Ref<Agents::Agent>& entry) { return entry.Get() == agent; });
  if (it == m_SlowedAgents.rend()) return false;
  // `base()` of a reverse iterator points one element past it, hence the step by `next`. With
  // records A, B, A, a search for A stops at index 2, and `next(it).base()` is index 2 too, so the
  // latest A goes and the first stays.
  m_SlowedAgents.erase(std::next(it).base());
  return true;
}

}  // namespace TowerDefense::Affectors
