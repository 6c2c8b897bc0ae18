#pragma once
// Event<Args...>: the game's multicast events.
//
// Listeners subscribe and unsubscribe by identity: an (object, member function) pair, or a token
// for a free callable. Raising calls a snapshot of the listeners in subscription order, so listeners
// added or removed during a raise do not affect that raise. Duplicates are allowed; Unsubscribe
// removes the last matching entry. A listener whose object (a host Object) has been destroyed is
// skipped and dropped, so a missed Unsubscribe can never call into freed memory.
// Raising an event with a stable listener list allocates nothing.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/core/object.h"

namespace host {

struct EventToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <typename... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  template <typename T, typename C, typename R>
  void Subscribe(T* instance, R (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<C, T>);
    Listener listener = MakeKey(instance, method);
    // A plain function pointer rather than a std::function: member listeners never touch the heap.
    listener.invokeMember = [](const Listener& self, Args... args) {
      R (C::*stored)(Args...);
      std::memcpy(&stored, self.methodKey.data(), sizeof(stored));
      (static_cast<T*>(const_cast<void*>(self.instance))->*stored)(args...);
    };
    Mutable().push_back(std::move(listener));
  }
  template <typename T, typename C, typename R>
  void Unsubscribe(T* instance, R (C::*method)(Args...)) {
    const Listener key = MakeKey(instance, method);
    auto& listeners = Mutable();
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
      if (it->token == 0 && it->instance == key.instance && it->methodKey == key.methodKey) {
        listeners.erase(std::next(it).base());
        return;
      }
    }
  }
  // A free callable; keep the token to unsubscribe. `owner`, when given, bounds its lifetime.
  EventToken Subscribe(Callback callback, const Object* owner = nullptr) {
    Listener listener;
    const EventToken token{++s_NextToken};
    listener.token = token.id;
    if (owner) listener.owner = owner->handle();
    listener.call = std::move(callback);
    Mutable().push_back(std::move(listener));
    return token;
  }
  // An empty token names no listener (member listeners carry token 0), so it removes nothing.
  void Unsubscribe(EventToken token) {
    if (!token || !m_Listeners) return;
    auto& listeners = Mutable();
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
      if (it->token == token.id) {  // tokens are unique
        listeners.erase(it);
        return;
      }
    }
  }
  // Keeps the list's storage when no raise holds it, so a pooled object that clears and subscribes
  // again every life allocates nothing.
  void Clear() {
    if (m_Listeners && m_Listeners.use_count() == 1) m_Listeners->clear();
    else if (m_Listeners && !m_Spare) m_Spare = std::move(m_Listeners);
    else m_Listeners.reset();
  }

  bool HasListeners() const { return m_Listeners && !m_Listeners->empty(); }
  std::size_t listenerCount() const { return m_Listeners ? m_Listeners->size() : 0; }

  void Raise(Args... args) {
    if (!m_Listeners) return;
    // Holding the list keeps it alive and unchanged for this raise: changes copy it first.
    const std::shared_ptr<std::vector<Listener>> snapshot = m_Listeners;
    bool sawDestroyed = false;
    for (const Listener& listener : *snapshot) {
      if (listener.owner.slot != 0 && !Object::IsLive(listener.owner)) {
        sawDestroyed = true;
        continue;
      }
      if (listener.invokeMember) listener.invokeMember(listener, args...);
      else listener.call(args...);
    }
    if (sawDestroyed) DropDestroyed();
  }
  void operator()(Args... args) { Raise(args...); }
  // Raises only when someone listens.
  void SafelyRaise(Args... args) {
    if (HasListeners()) Raise(args...);
  }

 private:
  struct Listener {
    const void* instance = nullptr;
    std::array<unsigned char, sizeof(void (Object::*)())> methodKey{};
    std::uint64_t token = 0;
    ObjectHandle owner;  // slot 0: not an Object, never considered destroyed
    void (*invokeMember)(const Listener&, Args...) = nullptr;  // member listeners
    Callback call;                                             // free callables
  };

  template <typename T, typename M>
  static Listener MakeKey(T* instance, M method) {
    static_assert(sizeof(M) <= std::tuple_size_v<decltype(Listener::methodKey)>);
    Listener listener;
    listener.instance = static_cast<const void*>(instance);
    std::memcpy(listener.methodKey.data(), &method, sizeof(M));
    if constexpr (std::is_base_of_v<Object, T>) listener.owner = instance->handle();
    else if constexpr (std::is_polymorphic_v<T>) {
      if (const auto* object = dynamic_cast<const Object*>(instance)) listener.owner = object->handle();
    }
    return listener;
  }

  // The list to change: shared with a raise in progress, it is copied first (copy on write), into
  // the spare list when there is one free, so that listeners leaving during raises (the common case)
  // cost no allocation once both lists have grown.
  std::vector<Listener>& Mutable() {
    const bool spareFree = m_Spare && m_Spare.use_count() == 1;
    if (!m_Listeners) {
      if (spareFree) {
        m_Listeners = std::move(m_Spare);
        m_Listeners->clear();
      } else {
        m_Listeners = std::make_shared<std::vector<Listener>>();
      }
    } else if (m_Listeners.use_count() > 1) {
      if (spareFree) {
        *m_Spare = *m_Listeners;
        std::swap(m_Listeners, m_Spare);  // the raise's list becomes the spare once the raise ends
      } else {
        m_Spare = std::exchange(m_Listeners, std::make_shared<std::vector<Listener>>(*m_Listeners));
      }
    }
    return *m_Listeners;
  }
  void DropDestroyed() {
    auto& listeners = Mutable();
    std::erase_if(listeners, [](const Listener& l) { return l.owner.slot != 0 && !Object::IsLive(l.owner); });
  }

  std::shared_ptr<std::vector<Listener>> m_Listeners;
  std::shared_ptr<std::vector<Listener>> m_Spare;  // a second list to copy into (see Mutable)
  static inline std::uint64_t s_NextToken = 0;
};

}  // namespace host
