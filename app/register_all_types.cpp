/*
 * Fills the process-wide type registry by calling one registration function for each group of
 * types. The host engine's groups come first and those of the game's modules after them. The same
 * registry is passed by reference through all the calls, and nothing is returned. Which types a
 * group adds is decided in its own module; this code only fixes the list and its order.
 */
#include "register_all_types.h"

#include "action_game_framework/audio/register_types.h"
#include "ads/register_types.h"
#include "action_game_framework/health/register_types.h"
#include "action_game_framework/projectiles/register_types.h"
#include "action_game_framework/spawning/hit_object.h"
#include "core/game/register_types.h"
#include "core/health/register_types.h"
#include "core/ui/register_types.h"
#include "core/utilities/register_types.h"
#include "game/register_types.h"
#include "host/animation/register_animation_types.h"
#include "host/audio/register_audio_types.h"
#include "host/content/register_host_types.h"
#include "host/content/type_registry.h"
#include "host/creature/register_creature_types.h"
#include "host/navigation/register_navigation_types.h"
#include "host/physics/register_physics_types.h"
#include "host/render/register_render_types.h"
#include "host/ui/register_ui_types.h"
#include "play_state/ads/register_types.h"
#include "play_state/register_types.h"
#include "game/creature/register_types.h"
#include "samples/spark_fountain.h"
#include "tower_defense/affectors/register_types.h"
#include "tower_defense/economy/loot_drop.h"
#include "tower_defense/economy/register_types.h"
#include "tower_defense/level/register_types.h"
#include "tower_defense/nodes/register_types.h"
#include "tower_defense/effects/register_types.h"
#include "tower_defense/targetting/register_types.h"
#include "tower_defense/towers/placement/register_types.h"
#include "tower_defense/towers/register_types.h"
#include "tower_defense/input/register_types.h"
#include "tower_defense/ui/menus/register_types.h"
#include "tower_defense/ui/register_types.h"

namespace drakeward {

// A new group needs both its header above and a call here; with the header alone the code
// compiles, but the types stay out of the registry. There is no guard against a second call at
// this level: every group function is simply called again, so each one has to cope with types that
// are already present.
void RegisterAllTypes() {
  host::TypeRegistry& registry = host::TypeRegistry::Global();
  // Calling each group by name also makes the linker pull its code out of a static library, which
  // it may skip for objects that only register themselves.
  host::RegisterHostTypes(registry);
  host::RegisterNavigationTypes(registry);
  host::RegisterPhysicsTypes(registry);
  host::RegisterRenderTypes(registry);
  host::RegisterAudioTypes(registry);
  host::RegisterAnimationTypes(registry);
  host::RegisterUiTypes(registry);
  host::RegisterCreatureTypes(registry);
  Core::Utilities::RegisterCoreUtilitiesTypes(registry);
  Core::Game::RegisterCoreGameTypes(registry);
  Samples::RegisterSampleTypes(registry);
  Core::Health::RegisterCoreHealthTypes(registry);
  ActionGameFramework::Health::RegisterActionGameFrameworkHealthTypes(registry);
  ActionGameFramework::Spawning::RegisterSpawningTypes(registry);
  // Economy has two entry points: this one and RegisterLootDropTypes further down, from a separate
  // header. Neither call stands in for the other.
  TowerDefense::Economy::RegisterTowerDefenseEconomyTypes(registry);
  TowerDefense::Nodes::RegisterNodesTypes(registry);
  TowerDefense::Level::RegisterLevelTypes(registry);
  TowerDefense::Economy::RegisterLootDropTypes(registry);
  TowerDefense::Towers::Placement::RegisterPlacementTypes(registry);
  ActionGameFramework::Audio::RegisterActionGameFrameworkAudioTypes(registry);
  ActionGameFramework::Projectiles::RegisterProjectilesTypes(registry);
  TowerDefense::Targetting::RegisterTargettingTypes(registry);
  TowerDefense::Affectors::RegisterAffectorsTypes(registry);
  TowerDefense::Towers::RegisterTowersTypes(registry);
  TowerDefense::Effects::RegisterEffectsTypes(registry);
  // The tower-defence UI is split in the same way; its menus are registered by the last call of
  // the function.
  TowerDefense::UI::RegisterTowerDefenseUiTypes(registry);
  TowerDefense::Input::RegisterTowerDefenseInputTypes(registry);
  Kestrane::RegisterPlayStateTypes(registry);
  RegisterDragonGameTypes(registry);
  RegisterDragonCreatureTypes(registry);
  Ads::RegisterAdsTypes(registry);
  Kestrane::RegisterPlayStateAdsTypes(registry);
  Core::UI::RegisterCoreUiTypes(registry);
  TowerDefense::UI::RegisterTowerDefenseMenuTypes(registry);
}

}  // namespace drakeward
