#pragma once
// PlayerDragonStats: gives the level's dragon the stats of the roster entry chosen in the menu
// (the index under `rosterName`, its upgrades under RosterKeys::UpgradeKey). The scene configures
// the creature controller and health for the reference stats below; on creation each value is
// scaled by the chosen entry's stat over its reference:
//   health        → maximum health
//   attack        → melee damage, and the walking and flying speeds (by the square root)
//   damage        → fire damage (breath per second and fireball)
//   defense       → damage taken (reference / defense)
//   magicDefense  → mana: maximum and refill rate
// A stored index outside `upgrades` falls back to 0 with a warning.

#include <string>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class CreatureController;
class TypeRegistry;
}  // namespace host
namespace Core::Health {
class DamageableBehaviour;
}

class CreatureCombat;
class ObjectUpgrades;

class PlayerDragonStats : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  std::vector<host::Ref<ObjectUpgrades>> upgrades;  // the roster's entries, in roster order
  std::string rosterName = "SelectedPlayer";
  host::Ref<host::CreatureController> creature;          // on the entity when unset
  host::Ref<Core::Health::DamageableBehaviour> health;   // on the entity when unset
  host::Ref<CreatureCombat> combat;                      // on the entity when unset

  float referenceHealth = 100.0f;
  float referenceAttack = 55.0f;
  float referenceDamage = 30.0f;
  float referenceDefense = 60.0f;
  float referenceMagicDefense = 10.0f;

  // The roster index applied (−1 before Awake or without entries).
  int chosenIndex() const { return m_Chosen; }

  void Awake() override;

 private:
  int m_Chosen = -1;
};
