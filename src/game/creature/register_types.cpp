/*
 * Describes the creature components to the type registry, so that scene data can fill their fields
 * and name their methods. RegisterDragonCreatureTypes is the entry point: it brings in the
 * engine's creature types and the health types, then runs the Register function of each game
 * component. The string names form the contract with the scene data, so renaming one means
 * changing that data too.
 */
#include "game/creature/register_types.h"

#include "core/health/damageable_behaviour.h"
#include "core/health/register_types.h"
#include "game/creature/creature_combat.h"
#include "game/creature/creature_hud.h"
#include "game/creature/player_dragon_stats.h"
#include "game/creature/trigger_pickup.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/creature/creature_controller.h"
#include "host/creature/register_creature_types.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

// Only configuration and events are listed; run-time state such as m_Dead and m_HitsDealt stays
// out and starts from its defaults.
void CreatureCombat::Register(host::TypeRegistry& registry) {
  registry.Type<CreatureCombat>("CreatureCombat")
      .Base<host::Behaviour>()
      .Field("creature", &CreatureCombat::creature)
      .Field("health", &CreatureCombat::health)
      .Field("damageScale", &CreatureCombat::damageScale)
      .Field("damageTakenScale", &CreatureCombat::damageTakenScale)
      .Field("removeAfterDeath", &CreatureCombat::removeAfterDeath)
      .Field("onSpawned", &CreatureCombat::onSpawned)
      .Field("onDamaged", &CreatureCombat::onDamaged)
      .Field("onDied", &CreatureCombat::onDied);
}

void TriggerPickup::Register(host::TypeRegistry& registry) {
  registry.Type<TriggerPickup>("TriggerPickup")
      .Base<host::Behaviour>()
      .Field("collectorTag", &TriggerPickup::collectorTag)
      .Field("spinSpeed", &TriggerPickup::spinSpeed)
      .Field("onPickedUp", &TriggerPickup::onPickedUp)
      .Method("Collect", &TriggerPickup::Collect);
}

// TogglePause is registered as a method so that it can be reached by name, as a pause button's
// event needs.
void CreatureHud::Register(host::TypeRegistry& registry) {
  registry.Type<CreatureHud>("CreatureHud")
      .Base<host::Behaviour>()
      .Field("creature", &CreatureHud::creature)
      .Field("health", &CreatureHud::health)
      .Field("healthFill", &CreatureHud::healthFill)
      .Field("manaFill", &CreatureHud::manaFill)
      .Field("fireModeText", &CreatureHud::fireModeText)
      .Field("pausePanel", &CreatureHud::pausePanel)
      .Method("TogglePause", &CreatureHud::TogglePause);
}

void RegisterDragonCreatureTypes(host::TypeRegistry& registry) {
  // The fields of the game's components refer to controllers and health, so those registrations go
  // first. Both calls sit outside the guard below and run on every call of this function.
  host::RegisterCreatureTypes(registry);
  Core::Health::RegisterCoreHealthTypes(registry);
  // The function's own address serves as a key that no other registration shares. A new creature
  // component needs its Register call inside this lambda.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterDragonCreatureTypes), [](host::TypeRegistry& r) {
    CreatureCombat::Register(r);
    TriggerPickup::Register(r);
    CreatureHud::Register(r);
    PlayerDragonStats::Register(r);
  });
}
