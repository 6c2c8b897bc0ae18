/*
 * Turns the animator's current state into a pose and applies it to the tutorial's widgets.
 * LateUpdate reads the state's name and normalised time, PoseFor computes the pose from them
 * without touching any widget, and the rest of LateUpdate shows, hides and moves the joystick, the
 * pointer ring and the key cap. The step number found from the state name drives it all: it picks
 * the kind of motion, the button target and the key label.
 */
#include "tutorial/tutorial_demonstration.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "host/animation/animator.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/input/input.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"
#include "tutorial/tutorial_step.h"

namespace Mirelok {

namespace {

// The position in this list is the step number, so the order must match TutorialStep. With fewer
// names than steps the rest would be empty views, which an empty state name would match.
constexpr std::string_view k_DemonstrationStates[k_ControlStepCount] = {
    "Joystick", "DodgeR", "DodgeL", "Jump", "Fly", "Sprint", "Melee", "FireBtn", "FireMode"};
// Steps from here on point at a button on the screen. buttonTargets is counted from this value, so
// Jump uses entry 0 and Fly entry 1.
constexpr int k_FirstButtonStep = static_cast<int>(TutorialStep::Jump);

int DemonstrationStepOf(std::string_view state) {
  for (int i = 0; i < k_ControlStepCount; ++i)
    if (k_DemonstrationStates[i] == state) return i;
  return -1;
}

// LateUpdate calls this every frame, so SetActive is reached only when the state really changes.
void ShowDemonstrationPart(host::Entity* entity, bool shown) {
  if (entity && entity->activeSelf() != shown) entity->SetActive(shown);
}

}  // namespace

TutorialDemonstration::Pose TutorialDemonstration::PoseFor(std::string_view state, float t, float travel) {
  Pose pose;
  pose.step = DemonstrationStepOf(state);
  // Keeps the fraction of a looping state's time: 2.25 becomes 0.25.
  t -= std::floor(t);
  switch (pose.step) {
    case -1: break;
    case static_cast<int>(TutorialStep::Joystick): {
      // The thumb circles the pad: horizontally and vertically, every way round.
      const float angle = glm::two_pi<float>() * t;
      // At t = 0.25 the angle is a quarter turn and the knob sits at (0, travel).
      pose.knobOffset = glm::vec2(std::cos(angle), std::sin(angle)) * travel;
      pose.fingerDown = true;
      pose.keyPressed = t < 0.5f;
      break;
    }
    case static_cast<int>(TutorialStep::DodgeR):
    case static_cast<int>(TutorialStep::DodgeL): {
      // A double tap on one side: two short presses, then a rest.
      const float side = pose.step == static_cast<int>(TutorialStep::DodgeR) ? 1.0f : -1.0f;
      const bool tap = (t >= 0.10f && t < 0.20f) || (t >= 0.30f && t < 0.40f);
      pose.fingerDown = tap;
      pose.fingerSide = side;
      // Between the two taps, for example at t = 0.25, the knob is back at the centre.
      pose.knobOffset = tap ? glm::vec2(side * travel, 0.0f) : glm::vec2(0.0f);
      pose.keyPressed = tap;
      break;
    }
    default:
      // The absolute sine gives two pulses per loop, between 1.0 and 1.3: the scale is 1.3 at t =
      // 0.25, 1.0 at 0.5 and 1.3 again at 0.75.
      pose.pointerScale = 1.0f + 0.3f * std::abs(std::sin(glm::two_pi<float>() * t));
      pose.keyPressed = t >= 0.20f && t < 0.45f;
      break;
  }
  return pose;
}

// Looks for the sibling only while the reference is empty, then keeps what it found; a failed
// search is repeated on the next call.
host::Animator* TutorialDemonstration::FindAnimator() {
  if (!animator) animator = entity().GetComponent<host::Animator>();
  return animator.Get();
}

void TutorialDemonstration::LateUpdate() {
  host::Animator* states = FindAnimator();
  const host::AnimatorStateInfo info = states ? states->GetCurrentAnimatorStateInfo() : host::AnimatorStateInfo{};
  const Pose pose = PoseFor(info.name, info.normalizedTime, knobTravel);

  // The lower bound matters: -1, for no step, is also below k_FirstButtonStep.
  const bool joystickStep = pose.step >= 0 && pose.step < k_FirstButtonStep;
  ShowDemonstrationPart(joystickPad.Get(), joystickStep);
  if (joystickStep) {
    if (host::RectTransform* k = knob.Get()) k->set_anchoredPosition(pose.knobOffset);
    if (host::RectTransform* f = finger.Get()) {
      ShowDemonstrationPart(&f->entity(), pose.fingerDown);
      // The circling finger stays on the knob. For a dodge it rests beyond the knob's travel: with
      // the default 34 it sits at 54.4 for the right side and -54.4 for the left.
      f->set_anchoredPosition(pose.step == static_cast<int>(TutorialStep::Joystick)
                                  ? pose.knobOffset
                                  : glm::vec2(pose.fingerSide * knobTravel * 1.6f, 0.0f));
    }
  }

  host::RectTransform* target = nullptr;
  if (pose.step >= k_FirstButtonStep) {
    const auto index = static_cast<std::size_t>(pose.step - k_FirstButtonStep);
    // A list too short for the step, or an empty entry, leaves target null, and the pointer is
    // hidden below.
    if (index < buttonTargets.size()) target = buttonTargets[index].Get();
  }
  if (host::RectTransform* p = pointer.Get()) {
    ShowDemonstrationPart(&p->entity(), target != nullptr);
    if (target) {
      // Zero means the size has not been read yet. Scaling must start from this stored size,
      // because scaling the current size would compound the pulse every frame.
      if (m_PointerSize == glm::vec2(0.0f)) m_PointerSize = p->sizeDelta();
      const glm::vec2 centre = target->screenRect().center();
      p->set_position(glm::vec3(centre, 0.0f));
      p->set_sizeDelta(m_PointerSize * pose.pointerScale);
    }
  }

  const bool showKey = pose.step >= 0 && host::Input::mousePresent() &&
                       static_cast<std::size_t>(pose.step) < keyNames.size() &&
                       !keyNames[static_cast<std::size_t>(pose.step)].empty();
  ShowDemonstrationPart(keyCap.Get(), showKey);
  if (showKey) {
    // The label changes only with the step. m_LastStep starts at -2, which no pose uses, so the
    // first step counts as a change.
    if (host::Text* label = keyCapText.Get(); label && pose.step != m_LastStep)
      label->text = keyNames[static_cast<std::size_t>(pose.step)];
    if (host::Image* cap = keyCapImage.Get())
      cap->color = pose.keyPressed ? host::Color(1.0f, 0.78f, 0.3f, 1.0f) : host::Color(0.92f, 0.92f, 0.95f, 1.0f);
  }
  m_LastStep = pose.step;
}

void TutorialDemonstration::Register(host::TypeRegistry& registry) {
  registry.Type<TutorialDemonstration>("_Mirelok.TutorialDemonstration")
      .Base<host::Behaviour>()
      .Field("animator", &TutorialDemonstration::animator)
      .Field("joystickPad", &TutorialDemonstration::joystickPad)
      .Field("knob", &TutorialDemonstration::knob)
      .Field("finger", &TutorialDemonstration::finger)
      .Field("knobTravel", &TutorialDemonstration::knobTravel)
      .Field("pointer", &TutorialDemonstration::pointer)
      .Field("buttonTargets", &TutorialDemonstration::buttonTargets)
      .Field("keyCap", &TutorialDemonstration::keyCap)
      .Field("keyCapText", &TutorialDemonstration::keyCapText)
      .Field("keyCapImage", &TutorialDemonstration::keyCapImage)
      .Field("keyNames", &TutorialDemonstration::keyNames);
}

}  // namespace Mirelok
