#include "host/navigation/runtime/agent_pool.h"

namespace host::navigation {

NavAgentId AgentPool::Add() {
  std::uint32_t index;
  if (!m_FreeSlots.empty()) {
    index = m_FreeSlots.back();
    m_FreeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_Records.size());
    m_Records.emplace_back();
    m_Records.back().corridor.init(m_MaxPathPolys);
  }
  AgentRecord& r = m_Records[index];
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

AgentRecord* AgentPool::Find(NavAgentId id) {
  if (id.index >= m_Records.size()) return nullptr;
  AgentRecord& r = m_Records[id.index];
  return r.alive && r.generation == id.generation ? &r : nullptr;
}

const AgentRecord* AgentPool::Find(NavAgentId id) const {
  if (id.index >= m_Records.size()) return nullptr;
  const AgentRecord& r = m_Records[id.index];
  return r.alive && r.generation == id.generation ? &r : nullptr;
}

}  // namespace host::navigation
