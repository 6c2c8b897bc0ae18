/*
 * Registers the component types of the menus with the host's type registry through a single call.
 * The core UI types go first, because several pages here name Core::UI::SimpleMainMenuPage as
 * their base.
 */
#include "tower_defense/ui/menus/register_types.h"

#include "core/ui/register_types.h"
#include "host/content/type_registry.h"
#include "tower_defense/ui/menus/exit_button.h"
#include "tower_defense/ui/menus/level_select_button.h"
#include "tower_defense/ui/menus/level_select_screen.h"
#include "tower_defense/ui/menus/loading_menu.h"
#include "tower_defense/ui/menus/options_menu.h"
#include "tower_defense/ui/menus/scene_loader.h"
#include "tower_defense/ui/menus/toggle_switch.h"
#include "tower_defense/ui/menus/toggle_switch_group_manager.h"
#include "tower_defense/ui/menus/tower_defense_main_menu.h"
#include "tower_defense/ui/menus/url_open.h"

namespace TowerDefense::UI {

void RegisterTowerDefenseMenuTypes(host::TypeRegistry& registry) {
  Core::UI::RegisterCoreUiTypes(registry);
  // The function's own address serves as the key, which is distinct from that of other functions
  // without a shared list of ids.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterTowerDefenseMenuTypes), [](host::TypeRegistry& r) {
    LoadingMenu::Register(r);
    OptionsMenu::Register(r);
    LevelSelectButton::Register(r);
    // Placed ahead of LevelSelectScreen and LevelSelectHunting, whose registrations name it as
    // their base.
    LevelSelectPage::Register(r);
    LevelSelectScreen::Register(r);
    LevelSelectHunting::Register(r);
    HUD::TowerDefenseMainMenu::Register(r);
    SceneLoader::Register(r);
    ExitButton::Register(r);
    UrlOpen::Register(r);
    ToggleSwitchGroupManager::Register(r);
    ToggleSwitch::Register(r);
  });
}

}  // namespace TowerDefense::UI
