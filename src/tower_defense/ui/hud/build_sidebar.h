#pragma once
// BuildSidebar: one TowerSpawnButton per tower of the level's library, made from a template as the
// sidebar's children before the first frame, plus the start-wave and next-wave actions. A tap on a
// button (re)starts the placement of its tower; dragging off a button starts a drag placement.
// What the current state does not accept (Paused, GameOver) is ignored.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}
namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerSpawnButton;

class BuildSidebar : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<TowerSpawnButton> towerSpawnButton;  // the template

  // Ends the building phase; only while the level is Building.
  void StartWaveButtonPressed();
  void AddCurrency(int amount);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnButtonTapped(Towers::Tower* tower);
  void OnButtonDraggedOff(Towers::Tower* tower);
};

}  // namespace TowerDefense::UI::HUD
