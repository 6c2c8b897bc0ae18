/*
 * Registers the tower types with the type registry, after the types from the level, navigation,
 * projectile, placement and affector modules. Those five registration functions run on every call,
 * while the tower module's own list goes through EnsureRegistered. Each type describes its own
 * fields in its static Register, so this function only fixes which types take part and in what
 * order. A new tower component needs its Register call in the lambda.
 */
#include "tower_defense/towers/register_types.h"

#include "action_game_framework/projectiles/register_types.h"
#include "host/content/type_registry.h"
#include "host/navigation/register_navigation_types.h"
#include "tower_defense/affectors/register_types.h"
#include "tower_defense/level/register_types.h"
#include "tower_defense/towers/data/tower_level_data.h"
#include "tower_defense/towers/data/tower_library.h"
#include "tower_defense/towers/placement/register_types.h"
#include "tower_defense/towers/projectiles/contact_destroyer.h"
#include "tower_defense/towers/projectiles/hitscan_attack.h"
#include "tower_defense/towers/projectiles/splash_damager.h"
#include "tower_defense/towers/self_destroy_timer.h"
#include "tower_defense/towers/starting_towers.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/towers/tower_launchers/ballistic_launcher.h"
#include "tower_defense/towers/tower_launchers/hitscan_launcher.h"
#include "tower_defense/towers/tower_launchers/homing_launcher.h"
#include "tower_defense/towers/tower_launchers/launcher.h"
#include "tower_defense/towers/tower_launchers/super_tower_launcher.h"
#include "tower_defense/towers/tower_level.h"

namespace TowerDefense::Towers {

void RegisterTowersTypes(host::TypeRegistry& registry) {
  Level::RegisterLevelTypes(registry);
  host::RegisterNavigationTypes(registry);
  ActionGameFramework::Projectiles::RegisterProjectilesTypes(registry);
  Placement::RegisterPlacementTypes(registry);
  Affectors::RegisterAffectorsTypes(registry);
  // The address of this function is the key under which the registry knows this list, so the key
  // cannot collide with that of another module's function.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterTowersTypes), [](host::TypeRegistry& r) {
    Data::TowerLevelData::Register(r);
    TowerLevel::Register(r);
    Tower::Register(r);
    Data::TowerLibrary::Register(r);
    SelfDestroyTimer::Register(r);
    StartingTower::Register(r);
    StartingTowers::Register(r);
    // Launcher goes ahead of the ballistic, homing and hitscan launchers, which name it as their
    // Base.
    TowerLaunchers::Launcher::Register(r);
    TowerLaunchers::BallisticLauncher::Register(r);
    TowerLaunchers::HomingLauncher::Register(r);
    TowerLaunchers::HitscanLauncher::Register(r);
    TowerLaunchers::SuperTowerLauncher::Register(r);
    Projectiles::HitscanAttack::Register(r);
    Projectiles::SplashDamager::Register(r);
    Projectiles::ContactDestroyer::Register(r);
  });
}

}  // namespace TowerDefense::Towers
