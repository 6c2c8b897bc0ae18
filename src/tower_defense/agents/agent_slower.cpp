/*
 * Keeps a list of slow factors for one agent and applies the smallest to its navigation speed.
 * Initialize adds a factor and RemoveSlow takes one away; an emptied list or the agent's removal
 * leads to ResetAgent, which undoes everything and destroys the component. Callers must therefore
 * not use a slower after a call that may have removed its last slow.
 */
#include "tower_defense/agents/agent_slower.h"

#include <algorithm>

#include "core/utilities/poolable.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/navigation/nav_mesh_agent.h"
#include "tower_defense/agents/agent.h"

namespace TowerDefense::Agents {

void AgentSlower::Register(host::TypeRegistry& registry) {
  registry.Type<AgentSlower>("TowerDefense.Agents.AgentSlower").Base<AgentEffect>();
}

void AgentSlower::Initialize(float slowFactor, host::Entity* slowfxPrefab, glm::vec3 position, float scale) {
  LazyLoad();
  m_HasReset = false;
  m_CurrentEffects.push_back(slowFactor);
  Agent* owner = m_Agent.Get();
  // The push above guarantees a non-empty list, so the dereference is valid. Factors do not
  // multiply: with 0.5 and 0.8 listed and an original speed of 4, the speed is 0.5 × 4 = 2.
  const float factor = *std::min_element(m_CurrentEffects.begin(), m_CurrentEffects.end());
  if (owner)
    if (host::NavMeshAgent* nav = owner->navMeshNavMeshAgent()) nav->set_speed(factor * owner->originalMovementSpeed());

  // One effect serves all slows, so later ones leave the existing one in place.
  if (!m_SlowFx && slowfxPrefab) {
    host::Entity& fx = Core::Utilities::Poolable::TryGetPoolable(*slowfxPrefab);
    fx.transform().SetParent(&transform(), false);
    fx.transform().set_localPosition(position);
    fx.transform().set_localScale(fx.transform().localScale() * scale);
    m_SlowFx = &fx;
  }

  if (owner) {
    owner->removed.Subscribe(this, &AgentSlower::OnRemoved);
    ++m_RemovedSubscriptions;
  }
}

void AgentSlower::RemoveSlow(float slowFactor) {
  // Compares floats exactly, so the caller must pass the same value it gave to Initialize. With
  // duplicates, one entry goes.
  auto it = std::find(m_CurrentEffects.begin(), m_CurrentEffects.end(), slowFactor);
  if (it == m_CurrentEffects.end()) return;  // not a slow of ours: nothing to undo
  m_CurrentEffects.erase(it);
  if (m_RemovedSubscriptions > 0) {
    if (Agent* owner = m_Agent.Get()) owner->removed.Unsubscribe(this, &AgentSlower::OnRemoved);
    --m_RemovedSubscriptions;
  }
  // May destroy this object, so nothing may follow that touches a member.
  if (m_CurrentEffects.empty()) ResetAgent();
}

void AgentSlower::OnRemoved(Core::Health::DamageableBehaviour*) { ResetAgent(); }

void AgentSlower::ResetAgent() {
  if (m_HasReset) return;
  // Set first, so a nested or repeated call stops at the check above.
  m_HasReset = true;
  UnsubscribeAll();
  m_CurrentEffects.clear();
  if (Agent* owner = m_Agent.Get())
    if (host::NavMeshAgent* nav = owner->navMeshNavMeshAgent()) nav->set_speed(owner->originalMovementSpeed());
  if (host::Entity* fx = m_SlowFx.Get()) {
    Core::Utilities::Poolable::TryPool(*fx);
    fx->transform().set_localScale(glm::vec3(1.0f));
  }
  m_SlowFx = nullptr;
  // At once, not at the end of the frame: a slow applied later in this frame must find no slower
  // (and add a new one) rather than one that is about to disappear with its slow.
  host::DestroyImmediate(this);
}

void AgentSlower::OnDestroy() {
  AgentEffect::OnDestroy();
  UnsubscribeAll();
}

void AgentSlower::UnsubscribeAll() {
  if (Agent* owner = m_Agent.Get())
    for (; m_RemovedSubscriptions > 0; --m_RemovedSubscriptions) owner->removed.Unsubscribe(this, &AgentSlower::OnRemoved);
  m_RemovedSubscriptions = 0;
}

}  // namespace TowerDefense::Agents
