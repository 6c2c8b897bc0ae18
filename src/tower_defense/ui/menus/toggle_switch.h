#pragma once
// ToggleSwitch: an on/off switch drawn by the slider of its own entity, which slides from one end to
// the other over `animationDuration` seconds of unscaled time (menus run with the game paused),
// eased by `slideEase`. A click toggles it, or, in a group, lets the group decide. A real change
// raises onToggleOn / onToggleOff. At start it shows the stored "Analytics" value and takes it as its
// state, without raising anything or writing the value back.
//
// The host has no animation curves yet: `slideEase` is the smooth ease-in-out from (0, 0) to (1, 1),
// computed here.

#include <functional>

#include "host/content/configured_event.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/ui/events/event_handlers.h"

namespace host {
class Slider;
class TypeRegistry;
}  // namespace host

class ToggleSwitchGroupManager;

class ToggleSwitch : public host::Behaviour, public host::IPointerClickHandler {
 public:
  static void Register(host::TypeRegistry& registry);

  float sliderValue = 0.0f;
  bool previousValue = false;
  host::Ref<host::Slider> slider;
  float animationDuration = 0.5f;
  host::ConfiguredEvent<> onToggleOn;
  host::ConfiguredEvent<> onToggleOff;
  host::Ref<ToggleSwitchGroupManager> toggleSwitchGroupManager;
  std::function<void()> transitionEffect;

  bool CurrentValue() const { return m_CurrentValue; }
  static float slideEase(float t);

  void Toggle();
  void SetStateAndStartAnimation(bool state);
  void ToggleByGroupManager(bool value);
  void SetupForManager(ToggleSwitchGroupManager& manager);

  void Awake() override;
  void OnPointerClick(host::PointerEventData& eventData) override;

 private:
  host::Routine AnimateSlider(bool on);

  bool m_CurrentValue = false;
  host::RoutineHandle m_AnimateSliderCoroutine;
  bool m_Animating = false;
};
