/*
 * Hands out agent slots and takes them back. Remove raises the slot's generation, so ids given out
 * earlier stop matching in Find, and Add reuses the slot freed last before it grows the storage.
 */
#include "host/navigation/runtime/agent_pool.h"

namespace host::navigation {

NavAgentId AgentPool::Add() {
  std::uint32_t index;
  if (!m_FreeSlots.empty()) {
    index = m_FreeSlots.back();
    m_FreeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_Records.size());
    m_Records.push_back(std::make_unique<AgentRecord>());
    m_Records.back()->corridor.init(m_MaxPathPolys);
  }
  AgentRecord& r = *m_Records[index];
  const std::uint32_t generation = r.generation;
  r.alive = true;
  r.params = {};
  r.state = {};
  r.SetPlan(AgentRecord::Plan::None);
  r.hasDestination = r.waitingAtEnd = r.cutShort = r.lostByCarving = false;
  r.corridor.reset(0, &r.state.position.x);
  r.filterMask = 0;
  r.filterVersion = 0;
  r.speed = 0.0f;
  // The stamp goes on counting across reuse, so corners and distance kept for the slot's former
  // agent are stale.
  ++r.remainingStamp;
  ++m_Alive;
  return {index, generation};
}

void AgentPool::Remove(NavAgentId id) {
  AgentRecord* r = Find(id);
  if (!r) return;
  r->alive = false;
  r->SetPlan(AgentRecord::Plan::None);
  ++r->generation;
  --m_Alive;
  m_FreeSlots.push_back(id.index);
}

}  // namespace host::navigation
