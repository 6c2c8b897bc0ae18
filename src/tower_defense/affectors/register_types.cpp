/*
 * Registers the affector types together with the audio, targetting and economy types registered
 * before them.
 */
#include "tower_defense/affectors/register_types.h"

#include "action_game_framework/audio/register_types.h"
#include "host/content/type_registry.h"
#include "tower_defense/affectors/affector.h"
#include "tower_defense/affectors/attack_affector.h"
#include "tower_defense/affectors/currency_affector.h"
#include "tower_defense/affectors/passive_affector.h"
#include "tower_defense/affectors/slow_affector.h"
#include "tower_defense/economy/register_types.h"
#include "tower_defense/targetting/register_types.h"

namespace TowerDefense::Affectors {

void RegisterAffectorsTypes(host::TypeRegistry& registry) {
  ActionGameFramework::Audio::RegisterActionGameFrameworkAudioTypes(registry);
  Targetting::RegisterTargettingTypes(registry);
  Economy::RegisterTowerDefenseEconomyTypes(registry);
  // The function's own address serves as the key of this registration block. The three calls above
  // lie outside it and run on each call. Inside, a base precedes the types that name it: Affector
  // first, and PassiveAffector before SlowAffector. Keep that order when adding a type.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterAffectorsTypes), [](host::TypeRegistry& r) {
    Affector::Register(r);
    AttackAffector::Register(r);
    PassiveAffector::Register(r);
    SlowAffector::Register(r);
    CurrencyAffector::Register(r);
  });
}

}  // namespace TowerDefense::Affectors
