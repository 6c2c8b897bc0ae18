#pragma once
// AgentSlower: the slows on one agent, added by slowing towers (one Initialize per applying source,
// one RemoveSlow per source that lets go; the same factor may be listed twice).
//
// - The strongest slow wins: each Initialize sets the navigation speed to the smallest listed factor
//   × the agent's original speed. RemoveSlow does not recompute it while other slows remain.
// - When the last slow goes, or the agent leaves play, the speed and the effect are restored and the
//   component removes itself at once, so a slow arriving later in the same frame finds no slower and
//   adds a fresh one. Resetting twice is harmless.
// - Each Initialize listens once to the agent's `removed`; every such subscription ends with the
//   slow it belongs to or with the component.

#include <vector>

#include <glm/glm.hpp>

#include "host/core/ref.h"
#include "tower_defense/agents/agent_effect.h"

namespace host {
class Entity;
}
namespace Core::Health {
class DamageableBehaviour;
}

namespace TowerDefense::Agents {

class AgentSlower : public AgentEffect {
 public:
  static void Register(host::TypeRegistry& registry);

  // Adds one slow of `slowFactor` (a speed multiplier, 0.5 halves the speed). The first slow that
  // brings an effect shows a pooled copy of `slowfxPrefab` at local `position`, scaled by `scale`.
  void Initialize(float slowFactor, host::Entity* slowfxPrefab, glm::vec3 position, float scale);
  // Removes one slow of that factor.
  void RemoveSlow(float slowFactor);

  const std::vector<float>& currentEffects() const { return m_CurrentEffects; }
  host::Entity* slowFx() const { return m_SlowFx.Get(); }

  void OnDestroy() override;

 protected:
  void OnRemoved(Core::Health::DamageableBehaviour* agent);
  void ResetAgent();

  host::Ref<host::Entity> m_SlowFx;
  std::vector<float> m_CurrentEffects;

 private:
  void UnsubscribeAll();

  int m_RemovedSubscriptions = 0;
  bool m_HasReset = false;
};

}  // namespace TowerDefense::Agents
