#pragma once
// ConfiguredEvent<Args...>: callbacks wired in scene data plus listeners added at run time (a
// button's click list). In data:
//   "onClick": [{"target": {"ref": "sidebar"}, "method": "StartWaveButtonPressed"},
//               {"target": {"ref": "sounds"}, "method": "Play", "argument": 3}]
// A call with "argument" passes that constant; one without passes the event's own arguments.
// Methods are found through the type registry when the data is read, so a bad name fails loading.
// Calls to destroyed targets are skipped. Persistent calls run first, then run-time listeners.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/content/field_codec_fwd.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/value.h"

namespace host {

struct MethodInfo;

struct PersistentCall {
  Ref<Object> target;
  std::string method;
  std::optional<Value> argument;
  const MethodInfo* resolved = nullptr;
};

// Resolves `call.method` on the target's registered type; throws FieldError when it is not there.
void ResolvePersistentCall(PersistentCall& call);
void InvokePersistentCall(const PersistentCall& call, std::span<const Value> eventArguments);
void ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& calls, LoadContext& context);
Json WritePersistentCalls(const std::vector<PersistentCall>& calls);
void CopyPersistentCalls(const std::vector<PersistentCall>& source, std::vector<PersistentCall>& target,
                         CloneContext& context);

template <typename... Args>
class ConfiguredEvent {
 public:
  using Listener = std::function<void(Args...)>;

  EventToken AddListener(Listener listener) {
    Mutable(m_Listeners).push_back({++m_NextToken, std::move(listener)});
    return {m_NextToken};
  }
  void RemoveListener(EventToken token) {
    if (m_Listeners) std::erase_if(Mutable(m_Listeners), [&](const Entry& e) { return e.token == token.id; });
  }
  // Removes the run-time listeners; the calls wired in data stay.
  void RemoveAllListeners() { m_Listeners.reset(); }
  void AddPersistentCall(PersistentCall call) {
    ResolvePersistentCall(call);
    Mutable(m_Calls).push_back(std::move(call));
  }
  const std::vector<PersistentCall>& persistentCalls() const { return m_Calls ? *m_Calls : Empty<PersistentCall>(); }
  std::vector<PersistentCall>& persistentCalls() { return Mutable(m_Calls); }
  std::size_t listenerCount() const { return m_Listeners ? m_Listeners->size() : 0; }

  // Calls the configured calls, then the run-time listeners. Both lists are snapshots: a call that
  // rewires this event changes the next invocation, not this one (and nothing is copied unless it does).
  void Invoke(Args... args) {
    if (const auto calls = m_Calls; calls && !calls->empty()) {
      const std::array<Value, sizeof...(Args)> values{ToValue(args)...};
      for (const PersistentCall& call : *calls) InvokePersistentCall(call, values);
    }
    if (const auto listeners = m_Listeners)
      for (const Entry& entry : *listeners) entry.listener(args...);
  }

 private:
  struct Entry {
    std::uint64_t token;
    Listener listener;
  };
  template <typename T>
  static const std::vector<T>& Empty() {
    static const std::vector<T> empty;
    return empty;
  }
  // The list to change: a fresh copy while an invocation still reads the current one.
  template <typename T>
  static std::vector<T>& Mutable(std::shared_ptr<std::vector<T>>& list) {
    if (!list) list = std::make_shared<std::vector<T>>();
    else if (list.use_count() > 1) list = std::make_shared<std::vector<T>>(*list);
    return *list;
  }

  std::shared_ptr<std::vector<PersistentCall>> m_Calls;
  std::shared_ptr<std::vector<Entry>> m_Listeners;
  std::uint64_t m_NextToken = 0;
};

// How configured fields of this type read and write; defined in configured_event_codec.h, which
// the type registry includes for every registration.
template <typename... Args>
struct FieldCodec<ConfiguredEvent<Args...>>;

}  // namespace host
