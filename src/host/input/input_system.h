#pragma once
// InputSystem: the input state of one engine. Raw events are queued with Feed() at any time between
// frames (the client from SDL, the script player, tests); at the start of the next frame
// (BeginFrame, before any other system) they are applied in order and the per-frame answers
// (pressed / released this frame, scroll, touch phases) are computed from them.
//
// Every transition lasts at least one frame: when a key, button or finger changes twice within
// one frame's queue (down and up between two frames), the second change and everything queued
// after it wait for the next frame, so code that polls once per frame sees every press.
//
// Game code reads the state through the static Input class (input.h).

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "host/core/engine_system.h"
#include "host/input/input_event.h"
#include "host/input/touch.h"

namespace host {

class Engine;

class InputSystem final : public EngineSystem {
 public:
  // The input system of an engine (created on first use) / of the current engine.
  static InputSystem& Of(Engine& engine);
  static InputSystem& Current();

  // Feeding
  void Feed(const InputEvent& event);
  std::size_t pendingEventCount() const { return m_Queue.size(); }
  void set_mousePresent(bool present) { m_MousePresent = present; }
  void set_touchSupported(bool supported) { m_TouchSupported = supported; }
  // When on (the default), the first finger also drives the mouse position and the left button.
  bool simulateMouseWithTouches = true;

  // Keys (a value that is no key, such as KeyCode::None, is never held)
  bool GetKey(KeyCode key) const { return IsKey(key) && m_Keys[Index(key)].held; }
  bool GetKeyDown(KeyCode key) const { return IsKey(key) && m_Keys[Index(key)].pressed; }
  bool GetKeyUp(KeyCode key) const { return IsKey(key) && m_Keys[Index(key)].released; }
  bool anyKey() const { return m_AnyKeyHeld; }
  bool anyKeyDown() const { return m_AnyKeyDown; }

  // Mouse
  bool mousePresent() const { return m_MousePresent; }
  glm::vec2 mousePosition() const { return m_MousePosition; }
  glm::vec2 mouseDelta() const { return m_MousePosition - m_PreviousMousePosition; }
  glm::vec2 mouseScrollDelta() const { return m_Scroll; }
  bool GetMouseButton(int button) const { return ValidButton(button) && m_Buttons[button].held; }
  bool GetMouseButtonDown(int button) const { return ValidButton(button) && m_Buttons[button].pressed; }
  bool GetMouseButtonUp(int button) const { return ValidButton(button) && m_Buttons[button].released; }

  // Touches of this frame, in the order the fingers went down. Ended and cancelled fingers are
  // reported for one frame, then dropped.
  bool touchSupported() const { return m_TouchSupported; }
  int touchCount() const { return static_cast<int>(m_Touches.size()); }
  const Touch& GetTouch(int index) const { return m_Touches.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return m_Touches; }

  // Forgets every held key, button and finger (window focus lost, scene tests).
  void ResetInputAxes();

  void BeginFrame() override;

 private:
  struct Switch {
    bool held = false, pressed = false, released = false, changedThisFrame = false;
  };
  struct Finger {
    Touch touch;
    bool changedThisFrame = false;
    bool endQueued = false;
  };

  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  static bool ValidButton(int button) { return button >= 0 && button < k_MouseButtonCount; }
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const InputEvent& event);
  bool ApplySwitch(Switch& s, bool down);
  bool ApplyTouch(const InputEvent& event);
  Finger* FindFinger(int id);

  std::vector<InputEvent> m_Queue;
  std::vector<InputEvent> m_Carry;
  std::array<Switch, k_KeyCount> m_Keys{};
  std::array<Switch, k_MouseButtonCount> m_Buttons{};
  bool m_AnyKeyHeld = false;
  bool m_AnyKeyDown = false;
  bool m_MousePresent = true;
  bool m_TouchSupported = false;
  glm::vec2 m_MousePosition{0.0f};
  glm::vec2 m_PreviousMousePosition{0.0f};
  glm::vec2 m_Scroll{0.0f};
  std::vector<Finger> m_Fingers;
  std::vector<Touch> m_Touches;
};

}  // namespace host
