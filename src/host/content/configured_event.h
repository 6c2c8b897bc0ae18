#pragma once
// ConfiguredEvent<Args...>: callbacks wired in scene data plus listeners added at run time (a
// button's click list). In data:
//   "onClick": [{"target": {"ref": "sidebar"}, "method": "StartWaveButtonPressed"},
//               {"target": {"ref": "sounds"}, "method": "Play", "argument": 3}]
// A call with "argument" passes that constant; one without passes the event's own arguments.
// Methods are found through the type registry when the data is read, so a bad name fails loading.
// Calls to destroyed targets are skipped. Persistent calls run first, then run-time listeners.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/content/type_registry.h"
#include "host/core/event.h"

namespace host {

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
    m_Listeners.push_back({++m_NextToken, std::move(listener)});
    return {m_NextToken};
  }
  void RemoveListener(EventToken token) {
    std::erase_if(m_Listeners, [&](const Entry& e) { return e.token == token.id; });
  }
  // Removes the run-time listeners; the calls wired in data stay.
  void RemoveAllListeners() { m_Listeners.clear(); }
  void AddPersistentCall(PersistentCall call) {
    ResolvePersistentCall(call);
    m_Calls.push_back(std::move(call));
  }
  const std::vector<PersistentCall>& persistentCalls() const { return m_Calls; }
  std::vector<PersistentCall>& persistentCalls() { return m_Calls; }
  std::size_t listenerCount() const { return m_Listeners.size(); }

  void Invoke(Args... args) {
    if (!m_Calls.empty()) {
      const std::array<Value, sizeof...(Args)> values{ToValue(args)...};
      const std::vector<PersistentCall> calls = m_Calls;  // a call may rewire this event
      for (const PersistentCall& call : calls) InvokePersistentCall(call, values);
    }
    const std::vector<Entry> listeners = m_Listeners;
    for (const Entry& entry : listeners) entry.listener(args...);
  }

 private:
  struct Entry {
    std::uint64_t token;
    Listener listener;
  };
  std::vector<PersistentCall> m_Calls;
  std::vector<Entry> m_Listeners;
  std::uint64_t m_NextToken = 0;
};

template <typename... Args>
struct FieldCodec<ConfiguredEvent<Args...>> {
  static const char* TypeName() { return "event"; }
  static void Read(const Json& j, ConfiguredEvent<Args...>& v, LoadContext& context) {
    ReadPersistentCalls(j, v.persistentCalls(), context);
  }
  static Json Write(const ConfiguredEvent<Args...>& v) { return WritePersistentCalls(v.persistentCalls()); }
  static void Copy(const ConfiguredEvent<Args...>& s, ConfiguredEvent<Args...>& d, CloneContext& context) {
    CopyPersistentCalls(s.persistentCalls(), d.persistentCalls(), context);
  }
};

}  // namespace host
