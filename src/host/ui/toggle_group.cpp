/*
 * Holds the list of member toggles and switches the others off when one turns on. Toggles register
 * and unregister themselves, and the state stays in each toggle, so the group reads it afresh
 * whenever asked. Switching a toggle off runs that toggle's own Set, which may call back into the
 * group.
 */
#include "host/ui/toggle_group.h"

#include <algorithm>

#include <fmt/format.h>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "host/ui/toggle.h"

namespace host {

void ToggleGroup::Register(TypeRegistry& registry) {
  registry.Type<ToggleGroup>("ToggleGroup")
      .Base<Behaviour>()
      .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
      .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // Drops references to toggles that no longer exist; the loop below then keeps a toggle from
  // being listed twice.
  std::erase_if(m_Toggles, [](const Ref<Toggle>& t) { return !t; });
  for (const Ref<Toggle>& t : m_Toggles)
    if (t.Get() == &toggle) return;
  m_Toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase_if(m_Toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  const bool member = std::any_of(m_Toggles.begin(), m_Toggles.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; });
  if (!member)
    throw ArgumentError(fmt::format("Toggle {} is not part of ToggleGroup {}", toggle.entity().name(), entity().name()),
                        "toggle");
  const std::vector<Ref<Toggle>> toggles = m_Toggles;  // turning one off may change the list
  for (const Ref<Toggle>& t : toggles) {
    Toggle* other = t.Get();
    if (!other || other == &toggle) continue;
    if (sendCallback) other->set_isOn(false);
    else other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
  for (const Ref<Toggle>& t : m_Toggles)
    if (Toggle* toggle = t.Get(); toggle && toggle->isOn()) out.push_back(toggle);
}

// First means earliest registered.
Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (const Ref<Toggle>& t : m_Toggles)
    if (Toggle* toggle = t.Get(); toggle && toggle->isOn()) return toggle;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = allowSwitchOff;
  // Without this, Toggle::Set would turn the last remaining toggle straight back on. The previous
  // setting returns after the loop, so callbacks raised meanwhile see true.
  allowSwitchOff = true;
  // Iterates over a copy, since callbacks may register or unregister toggles.
  const std::vector<Ref<Toggle>> toggles = m_Toggles;
  for (const Ref<Toggle>& t : toggles) {
    if (Toggle* toggle = t.Get()) {
      if (sendCallback) toggle->set_isOn(false);
      else toggle->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = old;
}

}  // namespace host
