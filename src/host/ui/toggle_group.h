#pragma once
// ToggleGroup: at most one of its toggles is on. Turning one on turns the others off. Unless
// `allowSwitchOff`, the toggle that is on cannot be switched off by a click (code may still set
// every toggle off with SetAllTogglesOff). A group does not switch a toggle on by itself.

#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {

class Toggle;
class TypeRegistry;

class ToggleGroup final : public Behaviour {
 public:
  static void Register(TypeRegistry& registry);

  bool allowSwitchOff = false;

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Called by a toggle that turned on: every other toggle of the group turns off.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  void ActiveToggles(std::vector<Toggle*>& out) const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  const std::vector<Ref<Toggle>>& toggles() const { return m_Toggles; }

 private:
  std::vector<Ref<Toggle>> m_Toggles;
};

}  // namespace host
