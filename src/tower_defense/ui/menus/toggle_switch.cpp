/*
 * Drives an on/off switch drawn with a Slider whose value glides between 0 and 1. A click goes to
 * the group manager if one is set, otherwise straight to SetStateAndStartAnimation. That method
 * updates the state, raises the matching event and only then starts AnimateSlider, so listeners
 * hear of a change before the slide is over.
 */
#include "tower_defense/ui/menus/toggle_switch.h"

#include <algorithm>

#include "core/game/global_defines.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/slider.h"
#include "tower_defense/ui/menus/toggle_switch_group_manager.h"

void ToggleSwitch::Register(host::TypeRegistry& registry) {
  registry.Type<ToggleSwitch>("ToggleSwitch")
      .Base<host::Behaviour>()
      .Field("animationDuration", &ToggleSwitch::animationDuration)
      .Field("onToggleOn", &ToggleSwitch::onToggleOn)
      .Field("onToggleOff", &ToggleSwitch::onToggleOff)
      .Method("Toggle", &ToggleSwitch::Toggle)
      .Method("SetStateAndStartAnimation", &ToggleSwitch::SetStateAndStartAnimation);
}

// Smoothstep curve, slow at both ends: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp catches
// the last frame, whose time usually overshoots the duration.
float ToggleSwitch::slideEase(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

void ToggleSwitch::Awake() {
  slider = GetComponent<host::Slider>();
  host::Slider* own = slider.Get();
  if (!own) {
    host::Log::Info("No slider found!");
    return;
  }
  // The slider only displays the state, so dragging is turned off and clicks are handled by
  // OnPointerClick. The white disabled colour and the missing transition keep it from being tinted
  // as disabled.
  own->set_interactable(false);
  host::ColorBlock colors = own->colors();
  colors.disabledColor = host::Color::white();
  own->set_colors(colors);
  own->transition = host::SelectableTransition::None;
  // Nothing stored counts as off. The state is restored without raising onToggleOn or onToggleOff.
  m_CurrentValue = host::PlayerPrefs::GetInt(GlobalDefines::KEY_ANALYTICS, 0) != 0;
  previousValue = m_CurrentValue;
  sliderValue = m_CurrentValue ? 1.0f : 0.0f;
  own->SetValueWithoutNotify(sliderValue);
}

void ToggleSwitch::OnPointerClick(host::PointerEventData&) { Toggle(); }

void ToggleSwitch::Toggle() {
  if (ToggleSwitchGroupManager* group = toggleSwitchGroupManager.Get())
    group->ToggleGroup(*this);
  else
    SetStateAndStartAnimation(!m_CurrentValue);
}

void ToggleSwitch::ToggleByGroupManager(bool value) { SetStateAndStartAnimation(value); }

void ToggleSwitch::SetupForManager(ToggleSwitchGroupManager& manager) { toggleSwitchGroupManager = &manager; }

void ToggleSwitch::SetStateAndStartAnimation(bool state) {
  previousValue = m_CurrentValue;
  m_CurrentValue = state;
  // Events are raised only for a real change, while the animation below restarts even if the same
  // state is set again.
  if (previousValue != m_CurrentValue) {
    if (m_CurrentValue)
      onToggleOn.Invoke();
    else
      onToggleOff.Invoke();
  }
  // A slide still under way has to stop first, or two coroutines would write different values to
  // the same slider.
  if (m_Animating) StopRoutine(m_AnimateSliderCoroutine);
  // Raised before the start because a routine with a duration of 0 never waits and may clear the
  // flag at once; raising it afterwards could leave it set for good.
  m_Animating = true;
  m_AnimateSliderCoroutine = StartRoutine(AnimateSlider(m_CurrentValue));
}

host::Routine ToggleSwitch::AnimateSlider(bool on) {
  host::Slider* own = slider.Get();
  // Starts from where the handle stands, so reversing in mid-slide does not jump: switched off at
  // 0.4, it runs from 0.4 to 0.
  const float start = own ? own->value() : sliderValue;
  const float end = on ? 1.0f : 0.0f;
  auto place = [this](float value) {
    sliderValue = value;
    if (host::Slider* s = slider.Get()) s->set_value(value);
    if (transitionEffect) transitionEffect();
  };
  if (animationDuration > 0.0f) {
    float t = 0.0f;
    while (t < animationDuration) {
      co_await host::NextFrame();
      // Unscaled time keeps the switch moving while the game is paused with a time scale of 0.
      t += host::Time::unscaledDeltaTime();
      place(start + slideEase(t / animationDuration) * (end - start));
    }
  }
  // Lands exactly on 0 or 1 whatever rounding the steps left, and is the only step when the
  // duration is zero or negative.
  place(end);
  m_Animating = false;
}
