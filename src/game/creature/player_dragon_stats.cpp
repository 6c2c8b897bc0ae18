/*
 * Applies the chosen roster entry to the level's dragon once, in Awake. The stored index picks an
 * ObjectUpgrades, whose stats are loaded and then turned into factors by Ratio; these scale the
 * values the scene gave the controller and health, and set the armour factor on CreatureCombat.
 * Components that are neither set nor found on the entity are skipped.
 */
#include "game/creature/player_dragon_stats.h"

#include <algorithm>
#include <cmath>

#include "core/health/damageable_behaviour.h"
#include "game/creature/creature_combat.h"
#include "game/roster/object_upgrades.h"
#include "game/roster/roster_keys.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/creature/creature_controller.h"

namespace {

// stat / reference, kept within a sane band so a broken asset cannot make a creature of glass or
// of stone.
float Ratio(float stat, float reference) {
  // A reference of zero or less cannot be divided by, so it leaves the value unscaled. Otherwise
  // 30 over 10 gives 3, while 50 over 10 is held at 4.
  if (reference <= 0.0f) return 1.0f;
  return std::clamp(stat / reference, 0.25f, 4.0f);
}

}  // namespace

void PlayerDragonStats::Register(host::TypeRegistry& registry) {
  registry.Type<PlayerDragonStats>("PlayerDragonStats")
      .Base<host::Behaviour>()
      .Field("upgrades", &PlayerDragonStats::upgrades)
      .Field("rosterName", &PlayerDragonStats::rosterName)
      .Field("creature", &PlayerDragonStats::creature)
      .Field("health", &PlayerDragonStats::health)
      .Field("combat", &PlayerDragonStats::combat)
      .Field("referenceHealth", &PlayerDragonStats::referenceHealth)
      .Field("referenceAttack", &PlayerDragonStats::referenceAttack)
      .Field("referenceDamage", &PlayerDragonStats::referenceDamage)
      .Field("referenceDefense", &PlayerDragonStats::referenceDefense)
      .Field("referenceMagicDefense", &PlayerDragonStats::referenceMagicDefense);
}

void PlayerDragonStats::Awake() {
  // An index can only be chosen from a list with entries; with none, m_Chosen stays -1 and the
  // scene's values stand.
  if (upgrades.empty()) return;
  m_Chosen = RosterKeys::ReadStoredIndex(rosterName, static_cast<int>(upgrades.size()), "dragon");
  ObjectUpgrades* stats = upgrades[static_cast<std::size_t>(m_Chosen)].Get();
  if (!stats) {
    host::Log::Warning("[GAME] Dragon {} has no stats; the scene's values stay", m_Chosen);
    return;
  }
  // Both calls must come before the first stat is read below, as the factors are computed from the
  // loaded entry.
  stats->LoadUpgrades(RosterKeys::UpgradeKey(rosterName, m_Chosen));
  stats->InitalizedStats();

  if (!creature) creature = entity().GetComponent<host::CreatureController>();
  if (!health) health = entity().GetComponent<Core::Health::DamageableBehaviour>();
  if (!combat) combat = entity().GetComponent<CreatureCombat>();

  if (host::CreatureController* c = creature.Get()) {
    const float melee = Ratio(stats->attack, referenceAttack);
    // The root softens the effect on movement: attack 110 over 55 doubles melee damage but raises
    // speeds by about 1.41. With the ratio held to 0.25 to 4, speeds change by 0.5 to 2 times.
    const float speed = std::sqrt(melee);
    const float fire = Ratio(stats->damage, referenceDamage);
    const float mana = Ratio(stats->magicDefense, referenceMagicDefense);
    // These multiply the scene's values in place, so running the block again on the same
    // controller would compound the factors.
    c->meleeDamage *= melee;
    c->walkSpeed *= speed;
    c->sprintSpeed *= speed;
    c->flySpeed *= speed;
    c->flySprintSpeed *= speed;
    c->climbSpeed *= speed;
    c->breathDamagePerSecond *= fire;
    c->fireballDamage *= fire;
    c->maxMana *= mana;
    c->manaRegen *= mana;
    // Comes after maxMana is scaled, so the refill amount is the new maximum and not the scene's.
    c->RefillMana(c->maxMana);
  }
  if (Core::Health::DamageableBehaviour* h = health.Get()) {
    // Starts from the scene's maximum, not from the stat itself: 200 in the scene with a health
    // stat of 150 over 100 gives 300.
    const float maxHealth = h->configuration.maxHealth * Ratio(stats->health, referenceHealth);
    h->configuration.SetMaxHealth(maxHealth, maxHealth);
    h->configuration.Init();
  }
  // Unlike the factors above, this replaces the scene's value. Defense 120 over 60 lets half the
  // damage through; Ratio never returns less than 0.25, so the division is sound and the result is
  // at most 4.
  if (CreatureCombat* own = combat.Get()) own->damageTakenScale = 1.0f / Ratio(stats->defense, referenceDefense);
  host::Log::Info("[GAME] Dragon {}: health {}, attack {}, damage {}, defense {}, magic defense {} (upgrade {})",
                  m_Chosen, stats->health, stats->attack, stats->damage, stats->defense, stats->magicDefense,
                  stats->upgradeIndex);
}
