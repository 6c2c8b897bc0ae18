#pragma once
// PlayerHomeBase: a base the player defends. Its health is the inherited `configuration`; its death
// (the inherited `died` event) is what the level manager counts. Enemy agents that enter its trigger
// with a HomeBaseAttacker are listed as charging (the same agent may be listed twice) and play the
// charge effect until the last of them has left or been removed; damage plays the attack effect.
// Each arrival also plays a random clip of chargeSound, each hit one of attackSound.

#include <vector>

#include "core/health/damageable_behaviour.h"
#include "host/core/ref.h"

namespace host {
class ParticleSystem;
class TypeRegistry;
}  // namespace host
namespace ActionGameFramework::Audio {
class RandomAudioSource;
}
namespace TowerDefense::Agents {
class Agent;
}

namespace TowerDefense::Level {

class PlayerHomeBase : public Core::Health::DamageableBehaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Optional effects.
  host::Ref<host::ParticleSystem> chargePfx;  // plays while attackers are inside
  host::Ref<ActionGameFramework::Audio::RandomAudioSource> chargeSound;  // plays when an attacker enters
  host::Ref<host::ParticleSystem> attackPfx;  // plays when the base takes damage
  host::Ref<ActionGameFramework::Audio::RandomAudioSource> attackSound;  // plays when the base takes damage

  const std::vector<host::Ref<Agents::Agent>>& currentAgentsInside() const { return m_CurrentAgentsInside; }

  void OnTriggerEnter(host::Collider& other) override;
  void OnTriggerExit(host::Collider& other) override;

  // Overridable operations, in slot order.
  void Start() override;
  void OnDestroy() override;

 protected:
  virtual void OnDamaged(Core::Health::HealthChangeInfo info);

 private:
  void OnAgentRemoved(Core::Health::DamageableBehaviour* behaviour);
  void RemoveAgent(Agents::Agent* agent);

  std::vector<host::Ref<Agents::Agent>> m_CurrentAgentsInside;
  bool m_ListensToDamage = false;
};

}  // namespace TowerDefense::Level
