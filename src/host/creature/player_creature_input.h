#pragma once
// PlayerCreatureInput: drives a CreatureController from the player's keyboard, mouse and touch.
//
// Keyboard and mouse: W A S D or the arrows move (relative to the camera), the mouse looks around,
// Space jumps (in the air it takes off, in flight it climbs), Left Ctrl or C dives, F takes off and
// lands, Left Shift sprints, Q and E dodge left and right, the left mouse button (or J) strikes, the
// right mouse button (or K) breathes fire while held or throws a fireball, Tab (or the middle mouse
// button) switches the fire mode.
//
// Touch: a finger that lands in the left part of the screen is an on-screen joystick centred where
// it landed; one that lands elsewhere drags to look, and a quick sideways swipe dodges, as does a
// double tap on either side of the joystick (of its drawn base, when the knob has a parent). Fingers on
// interface widgets belong to the widgets: the six on-screen buttons call PressJump, PressFly,
// ToggleSprint, PressMelee, PressFire and PressSwitchFireMode through their click events.

#include <array>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/creature/creature_commands.h"
#include "host/creature/creature_driver.h"
#include "host/creature/creature_follow_camera.h"

namespace host {

class RectTransform;
class TypeRegistry;

class PlayerCreatureInput : public Behaviour, public ICreatureDriver {
 public:
  static void Register(TypeRegistry& registry);

  void Drive(CreatureController& creature, CreatureCommands& commands, float deltaTime) override;

  // On-screen buttons.
  void PressJump() { m_Pending.jumpPressed = true; }
  void PressFly() { m_Pending.flyPressed = true; }
  void ToggleSprint() { m_TouchSprint = !m_TouchSprint; }
  void PressMelee() { m_Pending.meleePressed = true; }
  // A tap breathes fire for a moment (or throws a fireball).
  void PressFire();
  void PressSwitchFireMode() { m_Pending.switchFireModePressed = true; }
  void DodgeLeft() { m_Pending.dodge = -1; }
  void DodgeRight() { m_Pending.dodge = 1; }
  // Hands the creature over or back (an end screen or a tutorial step takes the controls away).
  void SetControlsEnabled(bool enabled) { set_enabled(enabled); }

  // The joystick's deflection (−1..1 each way), for drawing its knob.
  glm::vec2 joystick() const { return m_Joystick; }
  bool joystickHeld() const { return m_JoystickFinger >= 0; }
  glm::vec2 joystickOrigin() const { return m_JoystickOrigin; }

  Ref<CreatureFollowCamera> cameraRig;
  bool lookWithMouse = true;
  float mouseSensitivity = 12.0f;      // degrees per unit of the "Mouse X"/"Mouse Y" axes
  float touchLookSensitivity = 0.25f;  // degrees per pixel
  float joystickZone = 0.4f;           // share of the screen's width, from the left
  float joystickRadius = 90.0f;        // pixels of travel for full deflection
  float swipeMinPixels = 80.0f;
  float swipeMaxSeconds = 0.35f;
  float touchFireSeconds = 0.6f;       // how long a tap on the fire button breathes
  Ref<RectTransform> joystickKnob;     // moved with the joystick, if set
  float doubleTapSeconds = 0.35f;      // longest press of a tap, and longest gap between the two taps
  float tapMaxPixels = 30.0f;          // a tap moves less than this

 private:
  void ReadKeyboardAndMouse(CreatureCommands& commands, glm::vec2& move);
  void ReadTouches(CreatureCommands& commands, glm::vec2& move);
  // A joystick finger lifted at `position`: the second quick tap near the first dodges to its side.
  void JoystickFingerLifted(glm::vec2 position, CreatureCommands& commands);

  CreatureCommands m_Pending;  // presses from the on-screen buttons since the last frame
  bool m_TouchSprint = false;
  float m_TouchFireLeft = 0.0f;
  int m_JoystickFinger = -1;
  glm::vec2 m_JoystickOrigin{0.0f};
  glm::vec2 m_Joystick{0.0f};
  float m_JoystickAge = 0.0f;     // seconds the joystick finger has been down
  float m_TravelledPixels = 0.0f; // farthest it went from where it landed
  float m_SinceTap = 1000.0f;     // seconds since the last tap on the joystick
  glm::vec2 m_LastTap{0.0f};
  struct LookFinger {
    int id = -1;
    glm::vec2 start{0.0f};
    float age = 0.0f;
  };
  std::array<LookFinger, 4> m_LookFingers{};
};

}  // namespace host
