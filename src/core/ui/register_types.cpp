/*
 * Registers what the menu scenes need with the type registry: first the host, game and play-state
 * modules this one builds on, then the menu's own classes. The four module calls run on every
 * call, while the menu block is handed to EnsureRegistered.
 */
#include "core/ui/register_types.h"

#include "core/game/register_types.h"
#include "core/ui/animating_main_menu_page.h"
#include "core/ui/main_menu.h"
#include "core/ui/modal.h"
#include "core/ui/model_window_scripts.h"
#include "core/ui/show_mode_menu.h"
#include "core/ui/simple_main_menu_page.h"
#include "host/animation/register_animation_types.h"
#include "host/content/type_registry.h"
#include "host/ui/register_ui_types.h"
#include "play_state/register_types.h"

namespace Core::UI {

void RegisterCoreUiTypes(host::TypeRegistry& registry) {
  host::RegisterUiTypes(registry);
  host::RegisterAnimationTypes(registry);
  Core::Game::RegisterCoreGameTypes(registry);
  Kestrane::RegisterPlayStateTypes(registry);
  // The function's own address serves as the key for this block, so it cannot clash with another
  // function's key.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterCoreUiTypes), [](host::TypeRegistry& r) {
    MainMenu::Register(r);
    SimpleMainMenuPage::Register(r);
    AnimatingMainMenuPage::Register(r);
    BasicAnimatingMainMenuPage::Register(r);
    ShowModeMenu::Register(r);
    ShowShopMenu::Register(r);
    ModelWindowScripts::Register(r);
    Modal::Register(r);
  });
}

}  // namespace Core::UI
