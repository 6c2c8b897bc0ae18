#pragma once
// ToggleSwitchGroupManager: groups the ToggleSwitches among its children (registered on creation).
// One-of-many by default: a click switches the clicked one on and the others off, and before the
// first frame one switch is on (the configured initial one, else the first). With
// `allCanBeToggledOff`, clicking the switch that is on turns the whole group off. A group of fewer
// than two switches ignores clicks.

#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

class ToggleSwitch;

class ToggleSwitchGroupManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<ToggleSwitch> initialToggleSwitch;
  bool allCanBeToggledOff = false;
  std::vector<host::Ref<ToggleSwitch>> toggleSwitches;

  void ToggleGroup(ToggleSwitch& clicked);

  void Awake() override;
  void Start() override;
};
