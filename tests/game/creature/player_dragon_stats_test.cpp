// The chosen roster entry's stats on the level's dragon: the scene's values scaled by the entry's
// stats (its stored upgrades included), armour taking its share of every hit, and a stored index
// out of range falling back to the first dragon.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "action_game_framework/health/targetable.h"
#include "core/health/simple_alignment.h"
#include "game/creature/creature_combat.h"
#include "game/creature/player_dragon_stats.h"
#include "game/roster/object_upgrades.h"
#include "host/core/entity.h"
#include "host/creature/creature_controller.h"
#include "host/physics/box_collider.h"
#include "host/physics/rigidbody.h"
#include "host/physics/sphere_collider.h"
#include "host/prefs/player_prefs.h"
#include "register_all_types.h"
#include "support/engine_fixture.h"

namespace {

class PlayerDragonStatsTest : public testing_support::EngineTest {
 protected:
  PlayerDragonStatsTest() {
    drakeward::RegisterAllTypes();
    // Preferences are static state, so each test begins with an empty store and cannot see a
    // dragon chosen by an earlier one.
    host::PlayerPrefs::LoadFromText("{}", "test");
    players.opponents = {&enemies};
    enemies.opponents = {&players};
    host::Entity& ground = engine->CreateEntity("Ground");
    ground.transform().set_position({0, -0.5f, 0});
    ground.AddComponent<host::BoxCollider>().set_size({100, 1, 100});
    // The second dragon hits harder, breathes more mana and wears thicker scales.
    storm->health = 150;
    // Ember is left at its default stats, which are the reference; storm differs from them, so the
    // ratios below are not 1.
    storm->attack = 55;
    storm->damage = 45;
    storm->defense = 120;
    storm->magicDefense = 20;
    storm->upgradePrice = 100;
  }
  // The engine goes first, so anything its components might store while being torn down is cleared
  // along with the test's own entries.
  ~PlayerDragonStatsTest() override {
    engine.reset();
    host::PlayerPrefs::LoadFromText("{}", "test");
  }

  struct Fighter {
    host::CreatureController* creature;
    ActionGameFramework::Health::Targetable* health;
    PlayerDragonStats* stats;
  };
  // Spawns a creature with fixed scene values: melee 40, flight speed 16, fireball 60 and health
  // 400. With roster set it also gets the stats component that scales them; otherwise stats is
  // null and the values stay as they are.
  Fighter Spawn(const std::string& name, const glm::vec3& at, Core::Health::SimpleAlignment& side, bool roster) {
    host::Entity& entity = engine->CreateEntity(name);
    entity.SetActive(false);
    entity.set_layer(8);
    entity.transform().set_position(at);
    PlayerDragonStats* stats = nullptr;
    if (roster) {
      stats = &entity.AddComponent<PlayerDragonStats>();
      // The position in this list is the index stored in the preferences: 0 is ember, 1 is storm.
      stats->upgrades = {ember.get(), storm.get()};
    }
    auto& body = entity.AddComponent<host::Rigidbody>();
    body.set_isKinematic(true);
    body.set_useGravity(false);
    entity.AddComponent<host::SphereCollider>().set_center({0, 0.5f, 0});
    auto& creature = entity.AddComponent<host::CreatureController>();
    creature.hitMask = host::LayerMask::Of(8);
    creature.meleeDamage = 40;
    creature.flySpeed = 16;
    creature.fireballDamage = 60;
    auto& targetable = entity.AddComponent<ActionGameFramework::Health::Targetable>();
    targetable.configuration.maxHealth = targetable.configuration.startingHealth = 400;
    targetable.configuration.alignment.objectReference = &side;
    entity.AddComponent<CreatureCombat>();
    entity.SetActive(true);
    return {&creature, &targetable, stats};
  }

  // Owned here while the stats component holds plain pointers. The stored upgrade level is written
  // into these objects, so they are made anew for each test.
  std::unique_ptr<ObjectUpgrades> ember = std::make_unique<ObjectUpgrades>();
  std::unique_ptr<ObjectUpgrades> storm = std::make_unique<ObjectUpgrades>();
  Core::Health::SimpleAlignment players, enemies;
};

TEST_F(PlayerDragonStatsTest, TheChosenDragonsUpgradedStatsDriveTheCreature) {
  host::PlayerPrefs::SetInt("SelectedPlayer", 1);
  // The key is the chosen-dragon key's name with a prefix and the roster index at the end. Both
  // entries must be stored before Spawn, because the stats are applied as the dragon wakes.
  host::PlayerPrefs::SetInt("UpgradesSelectedPlayer1", 2);  // +10 to health, attack, damage, defense
  Fighter dragon = Spawn("Dragon", {0, 0.05f, 0}, players, true);
  EXPECT_EQ(dragon.stats->chosenIndex(), 1);
  EXPECT_EQ(storm->upgradeIndex, 2);
  // Health 150 + 10 over the reference 100 scales 400 to 640, and the dragon starts with all of
  // it.
  EXPECT_FLOAT_EQ(dragon.health->configuration.maxHealth, 400 * 160 / 100.0f);
  EXPECT_FLOAT_EQ(dragon.health->configuration.currentHealth(), 640);
  // Attack 55 + 10 over the reference 55 turns 40 into about 47.3. Flight speed grows by the
  // square root of the same ratio, from 16 to about 17.4.
  EXPECT_FLOAT_EQ(dragon.creature->meleeDamage, 40 * 65 / 55.0f);
  EXPECT_FLOAT_EQ(dragon.creature->flySpeed, 16 * std::sqrt(65 / 55.0f));
  // Damage 45 + 10 over the reference 30 turns 60 into 110.
  EXPECT_FLOAT_EQ(dragon.creature->fireballDamage, 60 * 55 / 30.0f);
  EXPECT_FLOAT_EQ(dragon.creature->maxMana, 200);
  EXPECT_FLOAT_EQ(dragon.creature->mana(), 200);

  // Thick scales: an enemy's blow of 40 takes 40 × 60 / 130.
  Fighter soldier = Spawn("Soldier", {0, 0.05f, 2}, enemies, false);
  // The soldier stands in front of the dragon and has to face back towards it; 25 frames, half a
  // second, let it turn before it strikes.
  soldier.creature->commands().look = {0, 0, -1};
  engine->StepFrames(25, 0.02f);
  soldier.creature->commands().meleePressed = true;
  engine->StepFrames(50, 0.02f);
  // Defence is 120 + 10 = 130, so the blow costs about 18.5 and leaves about 621.5. Being a single
  // exact value, it also shows that one blow landed.
  EXPECT_FLOAT_EQ(dragon.health->configuration.currentHealth(), 640 - 40 * 60 / 130.0f);
}

TEST_F(PlayerDragonStatsTest, AStoredIndexOutsideTheRosterFliesTheFirstDragon) {
  host::PlayerPrefs::SetInt("SelectedPlayer", 5);
  // Index 5 does not stop the dragon from spawning: it falls back to entry 0, whose stats give a
  // ratio of 1 and leave 40 and 400 unchanged.
  Fighter dragon = Spawn("Dragon", {0, 0.05f, 0}, players, true);
  EXPECT_EQ(dragon.stats->chosenIndex(), 0);
  EXPECT_FLOAT_EQ(dragon.creature->meleeDamage, 40);  // the first dragon has the reference stats
  EXPECT_FLOAT_EQ(dragon.health->configuration.maxHealth, 400);
  EXPECT_TRUE(log.Contains("[UI] The stored dragon index 5 under \"SelectedPlayer\" is outside 0..1; using 0"));
}

}  // namespace
