#pragma once
// Value: an argument of a configured-event call (a constant from data or an event's own argument).
// An event's own record arguments (a HealthChangeInfo, a HitInfo) travel as std::any, so methods
// wired in data may take them; constants in data are never records.

#include <any>
#include <string>
#include <type_traits>
#include <variant>

#include "host/core/ref.h"

namespace host {

using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>, std::any>;

template <typename T>
Value ToValue(const T& argument) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, std::string>) return Value(argument);
  else if constexpr (std::is_enum_v<D>) return Value(static_cast<int>(argument));
  else if constexpr (std::is_integral_v<D>) return Value(static_cast<int>(argument));
  else if constexpr (std::is_floating_point_v<D>) return Value(static_cast<float>(argument));
  else if constexpr (std::is_convertible_v<D, std::string>) return Value(std::string(argument));
  else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>)
    return Value(Ref<Object>(static_cast<Object*>(argument)));
  else if constexpr (std::is_class_v<D> && std::is_copy_constructible_v<D>) return Value(std::any(argument));
  else return Value();  // not passable: methods cannot take it
}

}  // namespace host
