/*
 * Builds one frame's CreatureCommands from keys, mouse, touches and on-screen buttons, with
 * movement turned into the camera's directions. Drive reads the sources in a fixed order: keys and
 * mouse, then touches, then the button presses stored in m_Pending. Movement from the sources adds
 * up, while a later source's dodge replaces an earlier one's. Joystick, look-finger and tap state
 * stays in members between calls, so touch gestures depend on Drive running every frame.
 */
#include "host/creature/player_creature_input.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "host/core/time.h"
#include "host/creature/creature_controller.h"
#include "host/input/input.h"
#include "host/input/screen.h"
#include "host/ui/events/event_system.h"
#include "host/ui/rect_transform.h"

namespace host {

// Stores a press and a timed hold together, because a click event can't say how long the finger
// stays down. Another tap restarts the countdown instead of adding to it.
void PlayerCreatureInput::PressFire() {
  m_Pending.firePressed = true;
  m_TouchFireLeft = touchFireSeconds;
}

void PlayerCreatureInput::Drive(CreatureController& creature, CreatureCommands& commands, float deltaTime) {
  glm::vec2 move{0.0f};  // x right, y forward, relative to the camera
  // These three are rebuilt on each call. The press flags are only raised, so one already set in
  // `commands` survives.
  commands.climb = 0.0f;
  commands.sprint = m_TouchSprint;
  commands.fireHeld = false;
  ReadKeyboardAndMouse(commands, move);
  ReadTouches(commands, move);

  // Tested before it is reduced, so the step that crosses zero still holds fire: 0.6 s in steps of
  // 0.25 goes 0.35, 0.1, −0.15, which is three held calls.
  if (m_TouchFireLeft > 0.0f) {
    m_TouchFireLeft -= deltaTime;
    commands.fireHeld = true;
  }
  commands.jumpPressed |= m_Pending.jumpPressed;
  commands.flyPressed |= m_Pending.flyPressed;
  commands.meleePressed |= m_Pending.meleePressed;
  commands.firePressed |= m_Pending.firePressed;
  commands.switchFireModePressed |= m_Pending.switchFireModePressed;
  // A button's dodge replaces one from keys or touches; 0 means no button asked and leaves theirs
  // alone.
  if (m_Pending.dodge != 0) commands.dodge = m_Pending.dodge;
  // Must follow the merge: cleared earlier the presses would be lost, and left uncleared one tap
  // would repeat on each call.
  m_Pending.ClearPresses();

  // In flight the jump key climbs; a jump press while flying is a climb, not a take-off request.
  if (creature.isFlying() && Input::GetKey(KeyCode::Space)) commands.climb = 1.0f;

  // W and D together give (1, 1), length 1.41, which becomes (0.71, 0.71), so diagonals are no
  // faster. Shorter vectors keep their length, so a half-pushed stick stays at half, and a zero
  // vector isn't normalized.
  if (glm::length(move) > 1.0f) move = glm::normalize(move);
  // Without a camera, movement falls back to the world axes, +z forward and +x right.
  const CreatureFollowCamera* rig = cameraRig.Get();
  const glm::vec3 forward = rig ? rig->flatForward() : glm::vec3(0, 0, 1);
  const glm::vec3 right = rig ? rig->flatRight() : glm::vec3(1, 0, 0);
  commands.move = right * move.x + forward * move.y;
  // Fire goes where the camera looks (level with the ground unless flying, then along its pitch).
  if (rig && (commands.firePressed || commands.fireHeld)) {
    // A positive rig pitch aims downwards, hence the minus sign, and 0.6 softens it: 30° becomes
    // −18°, so the aim drops by sin 18° = 0.31.
    const float pitch = creature.isFlying() ? -glm::radians(rig->pitch()) * 0.6f : 0.0f;
    commands.look = forward * std::cos(pitch) + glm::vec3(0, std::sin(pitch), 0);
  } else {
    commands.look = {};
  }
}

void PlayerCreatureInput::ReadKeyboardAndMouse(CreatureCommands& commands, glm::vec2& move) {
  move.x += Input::GetAxis("Horizontal");
  move.y += Input::GetAxis("Vertical");
  // Shift can only add sprint; it doesn't cancel the on-screen toggle that Drive has already
  // copied in.
  if (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift)) commands.sprint = true;
  if (Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::C)) commands.climb = -1.0f;
  if (Input::GetKeyDown(KeyCode::Space)) commands.jumpPressed = true;
  if (Input::GetKeyDown(KeyCode::F)) commands.flyPressed = true;
  if (Input::GetKeyDown(KeyCode::Q)) commands.dodge = -1;
  if (Input::GetKeyDown(KeyCode::E)) commands.dodge = 1;
  if (Input::GetKeyDown(KeyCode::J)) commands.meleePressed = true;
  if (Input::GetKeyDown(KeyCode::K)) commands.firePressed = true;
  if (Input::GetKey(KeyCode::K)) commands.fireHeld = true;
  if (Input::GetKeyDown(KeyCode::Tab)) commands.switchFireModePressed = true;
  if (!Input::mousePresent()) return;
  const EventSystem* events = EventSystem::current();
  // Covers new presses only. The held right button is read outside this test, so breath goes on
  // when the pointer crosses a widget.
  const bool overUi = events && events->IsPointerOverGameObject();
  if (!overUi) {
    if (Input::GetMouseButtonDown(0)) commands.meleePressed = true;
    if (Input::GetMouseButtonDown(1)) commands.firePressed = true;
    if (Input::GetMouseButtonDown(2)) commands.switchFireModePressed = true;
  }
  if (Input::GetMouseButton(1)) commands.fireHeld = true;
  // The axes already hold this frame's movement, so no delta time is applied: 10 pixels read as
  // 1.0, times 12 gives 12°.
  if (lookWithMouse)
    if (CreatureFollowCamera* rig = cameraRig.Get())
      rig->Look(Input::GetAxis("Mouse X") * mouseSensitivity, -Input::GetAxis("Mouse Y") * mouseSensitivity);
}

void PlayerCreatureInput::ReadTouches(CreatureCommands& commands, glm::vec2& move) {
  const int count = Input::touchCount();
  const EventSystem* events = EventSystem::current();
  // Unscaled time keeps tap and swipe limits in real seconds when the game's time is slowed.
  const float dt = Time::unscaledDeltaTime();
  bool joystickSeen = false;
  m_SinceTap += dt;
  if (m_JoystickFinger >= 0) m_JoystickAge += dt;
  for (int i = 0; i < count; ++i) {
    const Touch touch = Input::GetTouch(i);
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (touch.fingerId == m_JoystickFinger) {
      joystickSeen = !ended;
      // Keeps the farthest distance, so a finger that wanders off and comes back doesn't pass for
      // a tap.
      m_TravelledPixels = std::max(m_TravelledPixels, glm::length(touch.position - m_JoystickOrigin));
      if (ended) {
        if (touch.phase == TouchPhase::Ended) JoystickFingerLifted(touch.position, commands);
        continue;
      }
      // With a radius of 90, a finger 45 pixels to the right gives (0.5, 0). The lower bound of 1
      // prevents division by zero.
      m_Joystick = (touch.position - m_JoystickOrigin) / std::max(joystickRadius, 1.0f);
      if (glm::length(m_Joystick) > 1.0f) m_Joystick = glm::normalize(m_Joystick);
      continue;
    }
    auto look = std::find_if(m_LookFingers.begin(), m_LookFingers.end(),
                             [&](const LookFinger& f) { return f.id == touch.fingerId; });
    if (touch.phase == TouchPhase::Began) {
      if (events && events->IsPointerOverGameObject(touch.fingerId)) continue;  // a button's finger
      // With a width of 1000 the zone is x below 400. A second finger there, while the first is
      // down, becomes a look finger.
      if (touch.position.x < joystickZone * static_cast<float>(Screen::width()) && m_JoystickFinger < 0) {
        m_JoystickFinger = touch.fingerId;
        m_JoystickOrigin = touch.position;
        m_Joystick = {};
        m_JoystickAge = 0.0f;
        m_TravelledPixels = 0.0f;
        joystickSeen = true;
        continue;
      }
      // When all the slots are taken the finger isn't tracked, and its later phases are skipped
      // below, as are those of a finger that began on a widget.
      auto free = std::find_if(m_LookFingers.begin(), m_LookFingers.end(), [](const LookFinger& f) { return f.id < 0; });
      if (free != m_LookFingers.end()) *free = {touch.fingerId, touch.position, 0.0f};
      continue;
    }
    if (look == m_LookFingers.end()) continue;
    look->age += dt;
    if (CreatureFollowCamera* rig = cameraRig.Get())
      rig->Look(touch.deltaPosition.x * touchLookSensitivity, -touch.deltaPosition.y * touchLookSensitivity);
    if (ended) {
      // Judged on the straight line from start to lift: 100 pixels left and 30 up within 0.35 s
      // dodges left, but 100 across and 60 up fails, as 100 is not more than 120.
      const glm::vec2 swipe = touch.position - look->start;
      if (look->age <= swipeMaxSeconds && std::abs(swipe.x) >= swipeMinPixels && std::abs(swipe.x) > 2.0f * std::abs(swipe.y))
        commands.dodge = swipe.x < 0.0f ? -1 : 1;
      look->id = -1;
    }
  }
  // Also covers a joystick finger that is no longer reported at all. The reset comes before the
  // move is added, so a lifted stick stops at once.
  if (!joystickSeen) {
    m_JoystickFinger = -1;
    m_Joystick = {};
  }
  move += m_Joystick;
  if (RectTransform* knob = joystickKnob.Get()) knob->set_anchoredPosition(m_Joystick * joystickRadius * 0.5f);
}

void PlayerCreatureInput::JoystickFingerLifted(glm::vec2 position, CreatureCommands& commands) {
  // Setting the time far past the limit keeps the next tap from pairing with one made before this
  // push.
  if (m_JoystickAge > doubleTapSeconds || m_TravelledPixels >= tapMaxPixels) {
    m_SinceTap = 1000.0f;  // a push of the stick, not a tap
    return;
  }
  // The gap runs from lift to lift, so it includes the second press: lifts 0.25 s apart count, 0.4
  // s apart don't. By default the taps must also be less than 60 pixels apart.
  const bool second = m_SinceTap <= doubleTapSeconds && glm::length(position - m_LastTap) < 2.0f * tapMaxPixels;
  if (!second) {
    m_SinceTap = 0.0f;
    m_LastTap = position;
    return;
  }
  // Uses up the pair, so a third quick tap starts a new one instead of dodging again.
  m_SinceTap = 1000.0f;
  // The side of the joystick as drawn (the knob's base), else of the joystick's zone.
  float centre = joystickZone * static_cast<float>(Screen::width()) * 0.5f;
  if (const RectTransform* knob = joystickKnob.Get())
    if (const RectTransform* base = knob->parentRect()) centre = base->screenRect().center().x;
  commands.dodge = position.x < centre ? -1 : 1;
}

}  // namespace host
