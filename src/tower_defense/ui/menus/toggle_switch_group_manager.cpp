/*
 * Makes the switches below one entity act as a group. Awake collects them and gives each a
 * reference to this manager, Start turns one on if the rules need it, and ToggleGroup answers a
 * click by passing a new state to each switch through ToggleByGroupManager.
 */
#include "tower_defense/ui/menus/toggle_switch_group_manager.h"

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "tower_defense/ui/menus/toggle_switch.h"

void ToggleSwitchGroupManager::Register(host::TypeRegistry& registry) {
  registry.Type<ToggleSwitchGroupManager>("ToggleSwitchGroupManager")
      .Base<host::Behaviour>()
      .Field("initialToggleSwitch", &ToggleSwitchGroupManager::initialToggleSwitch)
      .Field("allCanBeToggledOff", &ToggleSwitchGroupManager::allCanBeToggledOff);
}

void ToggleSwitchGroupManager::Awake() {
  std::vector<ToggleSwitch*> found;
  entity().GetComponentsInChildren(found, true);
  for (ToggleSwitch* toggle : found) {
    // A switch that is already listed is skipped, so it keeps a single entry and gets one state
    // change per click.
    if (std::find(toggleSwitches.begin(), toggleSwitches.end(), toggle) != toggleSwitches.end()) continue;
    toggleSwitches.emplace_back(toggle);
    toggle->SetupForManager(*this);
  }
}

void ToggleSwitchGroupManager::Start() {
  for (const auto& toggle : toggleSwitches)
    if (toggle && toggle->CurrentValue()) return;
  // An all-off group is allowed here, so no switch is forced on.
  if (allCanBeToggledOff) return;
  ToggleSwitch* first = initialToggleSwitch.Get();
  if (!first && !toggleSwitches.empty()) first = toggleSwitches.front().Get();
  if (first) first->ToggleByGroupManager(true);
}

void ToggleSwitchGroupManager::ToggleGroup(ToggleSwitch& clicked) {
  if (toggleSwitches.size() < 2) return;
  if (allCanBeToggledOff && clicked.CurrentValue()) {
    for (const auto& toggle : toggleSwitches)
      if (ToggleSwitch* t = toggle.Get()) t->ToggleByGroupManager(false);
    return;
  }
  // Comparing addresses gives true to the clicked switch alone: with A on and B clicked, A
  // receives false and B true.
  for (const auto& toggle : toggleSwitches)
    if (ToggleSwitch* t = toggle.Get()) t->ToggleByGroupManager(t == &clicked);
}
