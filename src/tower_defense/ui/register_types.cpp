/*
 * Registers the component types of the in-level UI with a type registry. It first calls the
 * registration functions for core input and animation types, then adds its own list under a key.
 * The listed classes each supply a static Register function that describes their fields and
 * methods, so a new in-level component needs both that function and a line in this list.
 */
#include "tower_defense/ui/register_types.h"

#include "core/input/register_types.h"
#include "host/animation/register_animation_types.h"
#include "host/content/type_registry.h"
#include "tower_defense/ui/complete_level_reward.h"
#include "tower_defense/ui/end_game_screen.h"
#include "tower_defense/ui/hud/build_info_ui.h"
#include "tower_defense/ui/hud/build_sidebar.h"
#include "tower_defense/ui/hud/game_speed_control.h"
#include "tower_defense/ui/hud/game_ui.h"
#include "tower_defense/ui/hud/level_phase_display.h"
#include "tower_defense/ui/hud/tower_info_display.h"
#include "tower_defense/ui/hud/tower_spawn_button.h"
#include "tower_defense/ui/hud/tower_ui.h"
#include "tower_defense/ui/hud/wave_ui.h"
#include "tower_defense/ui/moving_canvas.h"
#include "tower_defense/ui/pause_menu.h"
#include "tower_defense/ui/radius_visualizer_controller.h"
#include "tower_defense/ui/score_panel.h"
#include "tower_defense/ui/tower_defense_input_scheme_switcher.h"

namespace TowerDefense::UI {

void RegisterTowerDefenseUiTypes(host::TypeRegistry& registry) {
  Core::Input::RegisterCoreInputTypes(registry);
  host::RegisterAnimationTypes(registry);  // the build-info panel's clips
  // The address of this function serves as a key unique to this group, so repeated calls on one
  // registry do not register the list twice. The callback captures nothing and uses the registry
  // passed to it.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterTowerDefenseUiTypes), [](host::TypeRegistry& r) {
    ScorePanel::Register(r);
    HUD::GameUI::Register(r);
    RadiusVisualizerController::Register(r);
    HUD::TowerInfoDisplay::Register(r);
    HUD::TowerUI::Register(r);
    HUD::BuildInfoUI::Register(r);
    HUD::TowerSpawnButton::Register(r);
    HUD::BuildSidebar::Register(r);
    HUD::WaveUI::Register(r);  // with CurrencyUI and PlayerBaseHealth
    HUD::GameSpeedControl::Register(r);
    HUD::LevelPhaseDisplay::Register(r);
    EndGameScreen::Register(r);
    PauseMenu::Register(r);
    MovingCanvas::Register(r);
    TowerDefenseInputSchemeSwitcher::Register(r);
    CompleteLevelReward::Register(r);
  });
}

}  // namespace TowerDefense::UI
