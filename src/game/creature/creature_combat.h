#pragma once
// CreatureCombat: the game's side of a creature. It turns the hits its CreatureController reports
// into damage through the target's DamageableBehaviour (whose alignment rule decides whether this
// creature may harm it), and its own health into the creature's reactions: a flinch when damaged,
// the death animation when killed. Scenes wire its events to the level's entry points (an enemy's
// onSpawned to LevelManagerNew.IncrementNumberOfEnemies and onDied to DecrementNumberOfEnemies, the
// player's onDied to Lose).
//
// A dead creature's entity is switched off `removeAfterDeath` seconds after it died (0 keeps it).

#include "host/content/configured_event.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/creature/creature_hit.h"

namespace host {
class CreatureController;
class TypeRegistry;
}  // namespace host

namespace Core::Health {
class DamageableBehaviour;
struct HealthChangeInfo;
}  // namespace Core::Health

class CreatureCombat : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::CreatureController* controller();
  Core::Health::DamageableBehaviour* damageable();
  // Damage dealt by this creature's attacks (the controller's amounts times damageScale).
  int hitsDealt() const { return m_HitsDealt; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  host::Ref<host::CreatureController> creature;              // on the entity when unset
  host::Ref<Core::Health::DamageableBehaviour> health;       // on the entity when unset
  float damageScale = 1.0f;
  float damageTakenScale = 1.0f;  // what this creature's armour lets through of every hit on it
  float removeAfterDeath = 3.0f;  // seconds
  host::ConfiguredEvent<> onSpawned;  // before the first frame
  host::ConfiguredEvent<> onDamaged;
  host::ConfiguredEvent<> onDied;

 private:
  void OnHit(host::CreatureHit hit);
  void OnDamaged(Core::Health::HealthChangeInfo info);
  void OnDied(Core::Health::HealthChangeInfo info);

  bool m_Subscribed = false;
  bool m_Dead = false;
  float m_SinceDeath = 0.0f;
  int m_HitsDealt = 0;
};
