#pragma once
// KeyCode: the keys the host knows, with the names game code and input scripts use for them.
//
// Names are lower case, as the game writes them: "escape", "space", "return", "backspace", "tab",
// "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt", "up", "down",
// "left", "right", "0" … "9", "a" … "z", "f1" … "f12", "delete", "home", "end", "page up",
// "page down". Lookups by name ignore case ("Escape" works too).
//
// Scene data names keys by the values' names instead ("Escape", "UpArrow", "Alpha1": see
// register_input_types.h).

#include <optional>
#include <string_view>

namespace host {

enum class KeyCode : int {
  None = 0,
  Escape, Space, Return, Backspace, Tab, Delete, Home, End, PageUp, PageDown,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

inline constexpr int k_KeyCount = static_cast<int>(KeyCode::Count);
// Whether a value is one of the keys (data may give any number for an enum).
inline constexpr bool IsKey(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < k_KeyCount; }

// The key a name stands for, or nothing when no key has that name.
std::optional<KeyCode> KeyFromName(std::string_view name);
// The canonical name of a key ("escape", "1", "left shift"); "none" for KeyCode::None.
std::string_view KeyName(KeyCode key);

}  // namespace host
