#pragma once
// Which frame hooks (FixedUpdate, Update, LateUpdate) a behaviour type has, decided at compile time
// from the type's declarations, so the engine's frame walks skip the hooks a type does not have
// while a derived hook may still call its base hook (Behaviour's own frame hooks do nothing).
//
// A type has a hook when it, or any class between it and Behaviour, declares it. A hook declared
// private or protected, or hidden by an overload, cannot be told apart from outside and counts as
// had: the engine then calls it, which is always safe.
//
// Entity::AddComponent<T> and the type registry's factories record the mask on the new behaviour;
// a behaviour added any other way has all three hooks called.

#include <cstdint>
#include <type_traits>

namespace host {

class Behaviour;

enum FrameHook : std::uint8_t { k_FixedUpdateHook = 1, k_UpdateHook = 2, k_LateUpdateHook = 4, k_AllFrameHooks = 7 };

namespace frame_hooks_detail {
using Hook = void (Behaviour::*)();
// True when the name `hook` found from T is Behaviour's own (public) declaration.
template <typename T>
concept InheritsFixedUpdate = requires { { &T::FixedUpdate } -> std::same_as<Hook>; };
template <typename T>
concept InheritsUpdate = requires { { &T::Update } -> std::same_as<Hook>; };
template <typename T>
concept InheritsLateUpdate = requires { { &T::LateUpdate } -> std::same_as<Hook>; };
}  // namespace frame_hooks_detail

template <typename T>
constexpr std::uint8_t FrameHooksOf() {
  using namespace frame_hooks_detail;
  return static_cast<std::uint8_t>((InheritsFixedUpdate<T> ? 0 : k_FixedUpdateHook) |
                                   (InheritsUpdate<T> ? 0 : k_UpdateHook) |
                                   (InheritsLateUpdate<T> ? 0 : k_LateUpdateHook));
}

// Records the frame hooks of `behaviour`'s type on it; call before the behaviour joins an entity.
void SetFrameHooks(Behaviour& behaviour, std::uint8_t hooks);

// Records FrameHooksOf<T>() on `component` when T is a behaviour; does nothing otherwise.
template <typename T>
void KeepFrameHooksOf(T& component) {
  if constexpr (std::is_base_of_v<Behaviour, T>) SetFrameHooks(component, FrameHooksOf<T>());
}

}  // namespace host
