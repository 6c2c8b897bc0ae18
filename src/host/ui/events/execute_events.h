#pragma once
// Sending an event to an entity: every enabled behaviour of the entity that implements the handler
// interface receives it, in component order. What a handler throws is logged and the others still
// run (the engine's rule for hooks). Used by the input module; game code may send events too.

#include <array>
#include <functional>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/entity.h"

namespace host {

void DispatchGuarded(const Object* target, const char* what, const std::function<void()>& call);

namespace ExecuteEvents {

template <typename Handler>
Handler* AsHandler(Component& component) {
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (!behaviour || !behaviour->isActiveAndEnabled()) return nullptr;
  return dynamic_cast<Handler*>(&component);
}

// Whether the entity has an enabled behaviour that implements Handler.
template <typename Handler>
bool CanHandle(const Entity& entity) {
  if (!entity.activeInHierarchy()) return false;
  for (const auto& component : entity.components())
    if (AsHandler<Handler>(*component)) return true;
  return false;
}

// The entity itself or the nearest ancestor that can handle the event, or null.
template <typename Handler>
Entity* GetEventHandler(Entity* start) {
  for (Entity* e = start; e != nullptr; e = e->transform().parent() ? &e->transform().parent()->entity() : nullptr)
    if (CanHandle<Handler>(*e)) return e;
  return nullptr;
}

// Calls `call(handler)` on every handler of the entity; true when there was at least one.
template <typename Handler, typename Call>
bool Execute(Entity* target, const char* what, Call&& call) {
  if (!target || !target->activeInHierarchy()) return false;
  // Collected first, since the call may add components; a few fit without touching the heap.
  using Entry = std::pair<Component*, Handler*>;
  std::array<Entry, 8> inlineHandlers{};
  std::vector<Entry> moreHandlers;
  std::size_t count = 0;
  for (const auto& component : target->components())
    if (Handler* handler = AsHandler<Handler>(*component)) {
      if (count < inlineHandlers.size()) inlineHandlers[count] = {component.get(), handler};
      else moreHandlers.emplace_back(component.get(), handler);
      ++count;
    }
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& entry = i < inlineHandlers.size() ? inlineHandlers[i] : moreHandlers[i - inlineHandlers.size()];
    if (!entry.first->IsAlive()) continue;
    Handler* h = entry.second;
    DispatchGuarded(entry.first, what, [&] { call(*h); });
  }
  return count > 0;
}

// Sends the event to GetEventHandler(start); returns the entity that received it, or null.
template <typename Handler, typename Call>
Entity* ExecuteHierarchy(Entity* start, const char* what, Call&& call) {
  Entity* target = GetEventHandler<Handler>(start);
  if (target) Execute<Handler>(target, what, call);
  return target;
}

}  // namespace ExecuteEvents
}  // namespace host
