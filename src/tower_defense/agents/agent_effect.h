#pragma once
// AgentEffect: the base of effects attached to an agent's entity (slows). Finds the agent on its
// entity on creation.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Agents {

class Agent;

class AgentEffect : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  Agent* agent() const;

  // Overridable operations, in slot order.
  void Awake() override;

 protected:
  AgentEffect() = default;  // abstract: only its kinds are made
  virtual void LazyLoad();

  host::Ref<Agent> m_Agent;
};

}  // namespace TowerDefense::Agents
