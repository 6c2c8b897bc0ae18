#pragma once
// FlyingAgent: an agent that, when towers block its path, walks to the end of the partial path and
// then flies straight at its destination with navigation off, at its navigation speed (so slows
// still apply), checking every `m_WaitTime` seconds whether it is over walkable ground again; there
// it lands and navigates on.

#include "tower_defense/agents/agent.h"

namespace TowerDefense::Agents {

class FlyingAgent : public Agent {
 public:
  static void Register(host::TypeRegistry& registry);

 protected:
  void PathUpdate() override;
  void OnPartialPathUpdate() override;
  void PushingThrough();
  // Whether the agent is over walkable ground it can navigate from again.
  virtual bool CanLand() const;

  float m_WaitTime = 0.5f;  // seconds between landing checks
  float m_CurrentWaitTime = 0.0f;
};

}  // namespace TowerDefense::Agents
