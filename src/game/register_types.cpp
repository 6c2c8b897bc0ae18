/*
 * Makes the game's classes known to a type registry, after the modules they are used with. The
 * module functions are called directly on each call, while the game's own classes are listed in a
 * callback handed to EnsureRegistered. Each class describes its fields and methods in its own
 * static Register, so a new class needs its include and one line in the callback.
 */
#include "game/register_types.h"

#include "core/game/register_types.h"
#include "game/checkpoints/runtime_sets.h"
#include "game/checkpoints/star.h"
#include "game/checkpoints/thing.h"
#include "game/checkpoints/thing_monitor.h"
#include "game/checkpoints/timed_events.h"
#include "game/level_manager_new.h"
#include "game/my_end_game_screen.h"
#include "game/review/in_app_review_manager.h"
#include "game/review/simple_notifications_script.h"
#include "game/roster/object_enabler.h"
#include "game/roster/object_selector.h"
#include "game/roster/object_upgrades.h"
#include "game/roster/roster_preview.h"
#include "game/roster/tab_group.h"
#include "game/spin_wheel/integration_daily_rewards.h"
#include "game/spin_wheel/reward_ad_button_controller.h"
#include "game/spin_wheel/spin_controller.h"
#include "host/content/type_registry.h"
#include "play_state/ads/register_types.h"
#include "play_state/register_types.h"
#include "tower_defense/ui/menus/register_types.h"
#include "tower_defense/ui/register_types.h"

void RegisterDragonGameTypes(host::TypeRegistry& registry) {
  Kestrane::RegisterPlayStateTypes(registry);
  Core::Game::RegisterCoreGameTypes(registry);
  TowerDefense::UI::RegisterTowerDefenseUiTypes(registry);
  TowerDefense::UI::RegisterTowerDefenseMenuTypes(registry);
  Kestrane::RegisterPlayStateAdsTypes(registry);
  // The address of this function serves as the key: no other function shares it, so a module that
  // uses the same scheme cannot collide with this block. The callback captures nothing and works
  // on the registry it is given.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterDragonGameTypes), [](host::TypeRegistry& r) {
    LevelManagerNew::Register(r);
    ThingRuntimeSet::Register(r);
    StarsRuntimeSet::Register(r);
    Thing::Register(r);
    Star::Register(r);
    ThingMonitor::Register(r);
    TimedEvents::Register(r);
    MyEndGameScreen::Register(r);
    ObjectUpgrades::Register(r);
    ObjectSelector::Register(r);
    ObjectEnabler::Register(r);
    // Declared beside ObjectEnabler in object_enabler.h, so it has no include of its own.
    SpawnPlayer::Register(r);
    TabGroup::Register(r);
    TabButton::Register(r);
    SpinController::Register(r);
    RewardAdButtonController::Register(r);
    IntegrationDailyRewards::Register(r);
    IntegrationTimedRewards::Register(r);
    InAppReviewManager::Register(r);
    SimpleNotificationsScript::Register(r);
    RosterPreview::Register(r);
  });
}
