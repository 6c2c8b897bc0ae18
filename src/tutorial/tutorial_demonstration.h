#pragma once
// Mirelok::TutorialDemonstration: draws the tutorial's demonstration animations. The animator on
// the same entity holds the state machine ("AniIndex" 1..9 leads to the looping states "Joystick" …
// "FireMode", anything else to an idle state); every frame, after the animator has stepped, this
// poses the demonstration's widgets from the current state and its normalised time:
//
// - Joystick, DodgeR, DodgeL: a small joystick whose knob circles, or flicks twice to one side
//   while a finger mark taps that side;
// - Jump … FireMode: a ring that pulses over the control's own button on the screen;
// - with a mouse present, a key cap naming the control's key, pressed in time with the motion.
//
// States of other names hide everything it poses. It only moves and shows what it is given.

#include <glm/vec2.hpp>

#include <string_view>
#include <string>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Animator;
class Entity;
class Image;
class RectTransform;
class Text;
class TypeRegistry;
}  // namespace host

namespace Mirelok {

class TutorialDemonstration : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Animator> animator;    // the sibling one when empty
  host::Ref<host::Entity> joystickPad;   // shown for the three joystick steps
  host::Ref<host::RectTransform> knob;   // child of the pad, centred on it at rest
  host::Ref<host::RectTransform> finger; // tap mark, child of the pad
  float knobTravel = 34.0f;              // pixels of the pad's units
  host::Ref<host::RectTransform> pointer;  // pulsing ring moved over a button
  // The buttons of Jump, Fly, Sprint, Melee, FireBtn and FireMode, in that order.
  std::vector<host::Ref<host::RectTransform>> buttonTargets;
  host::Ref<host::Entity> keyCap;
  host::Ref<host::Text> keyCapText;
  host::Ref<host::Image> keyCapImage;
  // The key of each control step, Joystick … FireMode.
  std::vector<std::string> keyNames;

  void LateUpdate() override;

  // The pose for a state at a normalised time (tests read it; LateUpdate applies it).
  struct Pose {
    int step = -1;                 // control step shown, −1 for none
    glm::vec2 knobOffset{0.0f};    // of the knob from the pad's centre
    bool fingerDown = false;
    float fingerSide = 0.0f;       // −1 left, +1 right, 0 centre
    float pointerScale = 1.0f;
    bool keyPressed = false;
  };
  static Pose PoseFor(std::string_view state, float normalizedTime, float knobTravel);

 private:
  host::Animator* FindAnimator();
  glm::vec2 m_PointerSize{0.0f};  // the pointer's configured size, read on first use
  int m_LastStep = -2;
};

}  // namespace Mirelok
