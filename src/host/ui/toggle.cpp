/*
 * Keeps an on/off state in step with its graphic and an optional group. Clicks and submits go
 * through InternalToggle to Set, which stores the state, has the group switch the others off, then
 * fades the graphic and raises the event. The group calls back into Set on those other toggles. An
 * enabled toggle is registered with its group, a disabled one is not.
 */
#include "host/ui/toggle.h"

#include "host/content/type_registry.h"
#include "host/ui/toggle_group.h"

namespace host {

void Toggle::Register(TypeRegistry& registry) {
  registry.Type<Toggle>("Toggle")
      .Base<Selectable>()
      .Field("isOn", &Toggle::m_IsOn)
      .Field("group", &Toggle::m_Group)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("set_isOn", &Toggle::set_isOn);
}

void Toggle::set_isOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (m_IsOn == on) return;
  // Stored before the group is told, so when the others are switched off they find this one on and
  // may stay off.
  m_IsOn = on;
  ToggleGroup* group = m_Group.Get();
  if (group && group->isActiveAndEnabled() && isActiveAndEnabled()) {
    if (m_IsOn || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
      // Switching off the only toggle that is on lands here and is undone; the check before the
      // event then fails, so nothing is raised.
      m_IsOn = true;
      group->NotifyToggleOn(*this, notify);
    }
  }
  ShowGraphic();
  if (notify && m_IsOn == on) onValueChanged.Invoke(m_IsOn);
}

void Toggle::set_group(ToggleGroup* group) {
  if (ToggleGroup* old = m_Group.Get()) old->UnregisterToggle(*this);
  m_Group = group;
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(*this);
    if (m_IsOn) group->NotifyToggleOn(*this);
  }
}

void Toggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  set_isOn(!m_IsOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = m_Group.Get()) {
    // Registration comes first because NotifyToggleOn throws for a toggle that is not a member.
    group->RegisterToggle(*this);
    if (m_IsOn && group->isActiveAndEnabled()) group->NotifyToggleOn(*this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* group = m_Group.Get()) group->UnregisterToggle(*this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = m_Group.Get()) group->UnregisterToggle(*this);
  Selectable::OnDestroy();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit() { InternalToggle(); }

}  // namespace host
