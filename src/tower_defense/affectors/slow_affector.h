#pragma once
// SlowAffector: slows every agent inside its targetter's range by `slowFactor` (a speed multiplier:
// 0.5 halves the speed) through the agent's AgentSlower; the strongest slow on an agent wins. It
// reacts to its targetter whether enabled or not, and sets no alignment on it.
//
// It remembers the agents it slows, so when it goes — the tower sold, upgraded or destroyed — it
// lifts its slows from those still in range (an upgrade never stacks a second slow, a sold tower
// leaves no agent slowed). An agent that leaves play drops its slows itself.

#include <vector>

#include "host/core/ref.h"
#include "tower_defense/affectors/passive_affector.h"

namespace host {
class AudioSource;
class Entity;
class ParticleSystem;
}  // namespace host
namespace ActionGameFramework::Health {
class Targetable;
}
namespace Core::Health {
class DamageableBehaviour;
}
namespace TowerDefense::Agents {
class Agent;
}

namespace TowerDefense::Affectors {

class SlowAffector : public PassiveAffector {
 public:
  static void Register(host::TypeRegistry& registry);

  float slowFactor = 0.0f;
  host::Ref<host::ParticleSystem> enterParticleSystem;
  host::Ref<host::Entity> slowFxPrefab;
  host::Ref<host::AudioSource> audioSource;

  void Awake() override;
  void OnDestroy() override;

  std::size_t slowedAgentCount() const { return m_SlowedAgents.size(); }

 protected:
  void OnTargetEntersRange(ActionGameFramework::Health::Targetable* other);
  void OnTargetExitsRange(ActionGameFramework::Health::Targetable* other);
  void AttachSlowComponent(Agents::Agent& target);
  void RemoveSlowComponent(Agents::Agent& target);

 private:
  void OnSlowedAgentRemoved(Core::Health::DamageableBehaviour* agent);
  // Forgets one entry of `agent`; whether there was one.
  bool Forget(const Agents::Agent* agent);

  host::Ref<Targetting::Targetter> m_Subscribed;
  // One entry per slow applied (an agent with two colliders in range is slowed twice).
  std::vector<host::Ref<Agents::Agent>> m_SlowedAgents;
};

}  // namespace TowerDefense::Affectors
