/*
 * Turns queued raw events into input state that holds still for one frame. Feed only appends to
 * m_Queue; BeginFrame clears the last frame's transitions, puts the new events behind those in
 * m_Carry and passes them to Apply in order. Apply sends keys and buttons to ApplySwitch and
 * fingers to ApplyTouch. A false result means the event came too early and has changed nothing, so
 * it and all events after it stay in m_Carry to be tried again next frame.
 */
#include "host/input/input_system.h"

#include <algorithm>

#include "host/core/engine.h"
#include "host/core/errors.h"

namespace host {

InputSystem& InputSystem::Of(Engine& engine) { return engine.GetOrAddSystem<InputSystem>(); }

InputSystem& InputSystem::Current() {
  Engine* engine = Engine::Current();
  if (!engine) throw InvalidOperationError("Input is read while no engine exists");
  return Of(*engine);
}

void InputSystem::Feed(const InputEvent& event) { m_Queue.push_back(event); }

// Drops waiting events too, or a press queued earlier would still show up in the next frame. No
// release is reported for what was held, and the mouse position stays.
void InputSystem::ResetInputAxes() {
  m_Keys = {};
  m_Buttons = {};
  m_AnyKeyHeld = m_AnyKeyDown = false;
  m_Scroll = glm::vec2(0.0f);
  m_Fingers.clear();
  m_Touches.clear();
  m_Queue.clear();
  m_Carry.clear();
}

void InputSystem::BeginFrame() {
  // Last frame's transitions are over.
  for (Switch& s : m_Keys) s.pressed = s.released = s.changedThisFrame = false;
  for (Switch& s : m_Buttons) s.pressed = s.released = s.changedThisFrame = false;
  // Taken before events are applied, so mouseDelta covers the whole movement of this frame.
  m_PreviousMousePosition = m_MousePosition;
  m_Scroll = glm::vec2(0.0f);
  // Has to run before the loop below, which overwrites the Ended and Canceled phases this test
  // looks for.
  std::erase_if(m_Fingers, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  for (Finger& f : m_Fingers) {
    f.changedThisFrame = false;
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = glm::vec2(0.0f);
  }

  // Events carried over from last frame come first, then the new ones; the first event that would
  // undo a transition of this frame holds back itself and everything after it.
  m_Carry.insert(m_Carry.end(), m_Queue.begin(), m_Queue.end());
  m_Queue.clear();
  // With A down, A up, B down queued, this frame applies A down and stops at A up; the next frame
  // applies A up and B down. B waits although it has no conflict, because order is kept.
  std::size_t applied = 0;
  while (applied < m_Carry.size() && Apply(m_Carry[applied])) ++applied;
  m_Carry.erase(m_Carry.begin(), m_Carry.begin() + static_cast<std::ptrdiff_t>(applied));

  // Worked out from m_Keys alone, so mouse buttons do not count as a key.
  m_AnyKeyHeld = m_AnyKeyDown = false;
  for (const Switch& s : m_Keys) {
    m_AnyKeyHeld = m_AnyKeyHeld || s.held;
    m_AnyKeyDown = m_AnyKeyDown || s.pressed;
  }
  m_Touches.clear();
  for (const Finger& f : m_Fingers) m_Touches.push_back(f.touch);
}

// The order of the tests matters: a repeated key-down matches the held state and is used up at
// once, while a real second change in the same frame is refused.
bool InputSystem::ApplySwitch(Switch& s, bool down) {
  if (s.held == down) return true;  // repeats and stray ups change nothing
  if (s.changedThisFrame) return false;
  s.held = down;
  s.changedThisFrame = true;
  (down ? s.pressed : s.released) = true;
  return true;
}

InputSystem::Finger* InputSystem::FindFinger(int id) {
  for (Finger& f : m_Fingers)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

bool InputSystem::ApplyTouch(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  Finger* finger = FindFinger(event.finger);
  // A new finger is primary if no other is listed, a known one if it is first in m_Fingers.
  const bool primary = simulateMouseWithTouches &&
                       (finger ? &*m_Fingers.begin() == finger : m_Fingers.empty());
  switch (event.kind) {
    case Kind::TouchDown: {
      // A finger lifted this frame is still listed, so a new touch with its id waits until
      // BeginFrame has removed the old one.
      if (finger) return !finger->changedThisFrame;  // already down: ignore unless it just changed
      // The left button may already have changed through the mouse. Waiting here means the
      // ApplySwitch call below, whose result is not looked at, cannot be refused.
      if (primary && m_Buttons[0].changedThisFrame) return false;
      Finger added;
      added.touch = Touch{.fingerId = event.finger, .phase = TouchPhase::Began, .position = event.position};
      added.changedThisFrame = true;
      m_Fingers.push_back(added);
      if (primary) {
        m_MousePosition = event.position;
        ApplySwitch(m_Buttons[0], true);
      }
      return true;
    }
    case Kind::TouchMove: {
      if (!finger) return true;
      // Moves in one frame merge, but a move waits if the finger began or ended in this frame.
      // Going from x 10 to 13 to 18 gives a delta of 3 + 5 = 8.
      if (finger->changedThisFrame && finger->touch.phase != TouchPhase::Moved) return false;
      finger->touch.deltaPosition += event.position - finger->touch.position;
      finger->touch.position = event.position;
      finger->touch.phase = TouchPhase::Moved;
      finger->changedThisFrame = true;
      if (primary) m_MousePosition = event.position;
      return true;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
      if (!finger) return true;
      // A finger has to show Began for a full frame. An up after a move is accepted in the same
      // frame and keeps the movement in its delta.
      if (finger->changedThisFrame && finger->touch.phase == TouchPhase::Began) return false;
      if (primary && m_Buttons[0].changedThisFrame) return false;
      finger->touch.deltaPosition += event.position - finger->touch.position;
      finger->touch.position = event.position;
      finger->touch.phase = event.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      finger->changedThisFrame = true;
      if (primary) {
        m_MousePosition = event.position;
        ApplySwitch(m_Buttons[0], false);
      }
      return true;
    }
    default:
      return true;
  }
}

bool InputSystem::Apply(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      // Reported as applied, since a refusal would block the queue for good.
      if (!IsKey(event.key)) return true;
      return ApplySwitch(m_Keys[Index(event.key)], event.kind == Kind::KeyDown);
    case Kind::MouseMove:
      // A press is seen where it happened: movement after it waits for the next frame.
      for (const Switch& s : m_Buttons)
        if (s.changedThisFrame && s.pressed) return false;
      m_MousePosition = event.position;
      return true;
    case Kind::MouseButtonDown:
    case Kind::MouseButtonUp: {
      const int button = static_cast<int>(event.button);
      if (!ValidButton(button)) return true;
      Switch& s = m_Buttons[static_cast<std::size_t>(button)];
      const bool down = event.kind == Kind::MouseButtonDown;
      // Tested before the position is written, so a refused event leaves the mouse where it was.
      if (s.held != down && s.changedThisFrame) return false;
      // One frame has one mouse position, so a second press at another point waits: left at (10,
      // 10) and right at (50, 50) show in separate frames.
      if (down && event.position != m_MousePosition)
        for (const Switch& other : m_Buttons)
          if (other.changedThisFrame && other.pressed) return false;
      m_MousePosition = event.position;
      return ApplySwitch(s, down);
    }
    case Kind::MouseScroll:
      // Adds up, so several notches in one frame count together.
      m_Scroll += event.scroll;
      return true;
    default:
      return ApplyTouch(event);
  }
}

}  // namespace host
