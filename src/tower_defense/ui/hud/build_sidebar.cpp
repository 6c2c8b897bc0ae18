/*
 * Builds the tower buttons of the sidebar and turns what the player does with them into placement
 * requests to GameUI. Start creates the buttons and subscribes to their two events, and OnDestroy
 * takes those subscriptions back. The handlers read GameUI's state before asking for a mode,
 * because its mode setters throw outside Normal. Money and waves go straight to the level manager.
 */
#include "tower_defense/ui/hud/build_sidebar.h"

#include <vector>

#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/towers/data/tower_library.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/ui/hud/game_ui.h"
#include "tower_defense/ui/hud/tower_spawn_button.h"

namespace TowerDefense::UI::HUD {

void BuildSidebar::Register(host::TypeRegistry& registry) {
  registry.Type<BuildSidebar>("TowerDefense.UI.HUD.BuildSidebar")
      .Base<host::Behaviour>()
      .Field("towerSpawnButton", &BuildSidebar::towerSpawnButton)
      .Method("StartWaveButtonPressed", &BuildSidebar::StartWaveButtonPressed)
      .Method("AddCurrency", &BuildSidebar::AddCurrency);
}

void BuildSidebar::Start() {
  Level::LevelManager* level = Level::LevelManager::instance();
  if (!level) {
    host::Log::Error("[UI] No level manager for tower list");
    return;
  }
  const TowerSpawnButton* prefab = towerSpawnButton.Get();
  const Towers::Data::TowerLibrary* library = level->towerLibrary.Get();
  if (!prefab || !library) return;
  for (const host::Ref<Towers::Tower>& tower : *library) {
    // Parenting the copy to this transform is also what lets OnDestroy find it again, as no list
    // of buttons is kept.
    TowerSpawnButton& button = host::Instantiate(*prefab, &transform());
    button.entity().SetActive(true);
    // An empty library entry still gets a button, named "Tower"; both handlers ignore a null
    // tower.
    button.entity().set_name(tower ? tower->towerName : "Tower");
    button.InitializeButton(tower.Get());
    button.buttonTapped.Subscribe(this, &BuildSidebar::OnButtonTapped);
    button.draggedOff.Subscribe(this, &BuildSidebar::OnButtonDraggedOff);
  }
}

void BuildSidebar::OnDestroy() {
  std::vector<TowerSpawnButton*> buttons;
  GetComponentsInChildren(buttons, true);
  for (TowerSpawnButton* button : buttons) {
    button->buttonTapped.Unsubscribe(this, &BuildSidebar::OnButtonTapped);
    button->draggedOff.Unsubscribe(this, &BuildSidebar::OnButtonDraggedOff);
  }
}

void BuildSidebar::OnButtonTapped(Towers::Tower* tower) {
  GameUI* ui = GameUI::instance();
  if (!ui || !tower) return;
  // Cancelling returns GameUI to Normal, so the test below passes and a tap in Building switches
  // straight to the new tower.
  if (ui->isBuilding()) ui->CancelGhostPlacement();
  if (ui->state() != GameUIState::Normal) return;  // paused or over: nothing to build
  ui->SetToBuildMode(tower);
}

void BuildSidebar::OnButtonDraggedOff(Towers::Tower* tower) {
  GameUI* ui = GameUI::instance();
  // Unlike a tap, a drag does not cancel a running placement: in either building state it is
  // ignored.
  if (!ui || !tower || ui->state() != GameUIState::Normal) return;
  ui->SetToDragMode(tower);
}

void BuildSidebar::StartWaveButtonPressed() {
  Level::LevelManager* level = Level::LevelManager::instance();
  // Only Building ends with the start-wave button: during the intro it would skip it, after the
  // last wave it would restart spent waves.
  if (level && level->levelState() == Level::LevelState::Building) level->BuildingCompleted();
}

void BuildSidebar::AddCurrency(int amount) {
  if (Level::LevelManager* level = Level::LevelManager::instance(); level && level->currency())
    level->currency()->AddCurrency(amount);
}

}  // namespace TowerDefense::UI::HUD
