/*
 * Checks when a dying enemy pays its loot into the level's currency. Enemies and the attacker
 * carry alignments, and a kill pays only if the attacker's alignment is hostile to the enemy's.
 * The tests damage, kill, remove and reuse one enemy, and follow the balance after each step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/health/damageable_behaviour.h"
#include "core/health/simple_alignment.h"
#include "host/core/entity.h"
#include "support/engine_fixture.h"
#include "tower_defense/economy/loot_drop.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/register_types.h"

using Core::Health::DamageableBehaviour;
using Core::Health::SimpleAlignment;
using TowerDefense::Economy::LootDrop;
using TowerDefense::Level::LevelManager;

namespace {

// Exposes the protected Kill (a death without an attacker's alignment).
struct Enemy : DamageableBehaviour {
  using DamageableBehaviour::Kill;
};

class LootDropTest : public testing_support::EngineTest {
 protected:
  LootDropTest() {
    TowerDefense::Level::RegisterLevelTypes(host::TypeRegistry::Global());
    // Makes the attacker hostile to the enemies; the tests pass this alignment with each paying
    // hit.
    tower->opponents = {enemySide.get()};
  }

  LevelManager& MakeLevel(int startingCurrency) {
    host::Entity& entity = engine->CreateEntity("Level");
    // The starting currency must be set before activation, when the level takes it up.
    entity.SetActive(false);
    entity.AddComponent<LevelManager>().startingCurrency = startingCurrency;
    entity.SetActive(true);
    return *entity.GetComponent<LevelManager>();
  }
  Enemy& MakeEnemy(int loot) {
    host::Entity& entity = engine->CreateEntity("Enemy");
    entity.SetActive(false);
    Enemy& enemy = entity.AddComponent<Enemy>();
    enemy.configuration.maxHealth = enemy.configuration.startingHealth = 10;
    enemy.configuration.alignment.objectReference = enemySide.get();
    entity.AddComponent<LootDrop>().lootDropped = loot;
    entity.SetActive(true);
    return enemy;
  }
  // What a pool does between two lives of an agent.
  static void Reuse(Enemy& enemy) {
    // Switching the entity off and on begins the new life for the loot drop. Refilling the health
    // alone does not, as the healing step in the test shows.
    enemy.entity().SetActive(false);
    enemy.entity().SetActive(true);
    enemy.configuration.SetHealth(enemy.configuration.maxHealth);
  }

  // The fixture owns both alignments; the enemies and the opponents list get only raw pointers to
  // them.
  std::unique_ptr<SimpleAlignment> enemySide = std::make_unique<SimpleAlignment>();
  std::unique_ptr<SimpleAlignment> tower = std::make_unique<SimpleAlignment>();
};

// Each paid life adds 7: 100, 107, 114 and finally 121. The steps between, a wound, a second death
// in one life and a kill without an alignment, leave the balance alone.
TEST_F(LootDropTest, OnlyAKillByAHostileAlignedAttackerPaysAndOncePerLife) {
  LevelManager& level = MakeLevel(100);
  Enemy& enemy = MakeEnemy(7);

  enemy.TakeDamage(4, {}, tower.get());
  EXPECT_EQ(level.currency()->currentCurrency(), 100);  // hurt, not killed
  enemy.TakeDamage(6, {}, tower.get());
  EXPECT_EQ(level.currency()->currentCurrency(), 107);
  enemy.configuration.IncreaseHealth(10);  // healed back without a new life: no second listener
  enemy.TakeDamage(10, {}, tower.get());
  EXPECT_EQ(level.currency()->currentCurrency(), 107);

  Reuse(enemy);  // the next life pays again
  enemy.TakeDamage(10, {}, tower.get());
  EXPECT_EQ(level.currency()->currentCurrency(), 114);

  Reuse(enemy);
  enemy.Kill();  // no attacker alignment
  EXPECT_EQ(level.currency()->currentCurrency(), 114);

  Reuse(enemy);
  // Removal pays nothing and must not leave a listener for the next life, or the last kill would
  // pay 14 instead of 7.
  enemy.Remove();  // reached the home base: removed without dying
  Reuse(enemy);
  enemy.TakeDamage(10, {}, tower.get());
  EXPECT_EQ(level.currency()->currentCurrency(), 121);
}

// MakeLevel is not called, so the kill finds no level to pay into; the death must still complete
// without an error.
TEST_F(LootDropTest, WithoutALevelManagerNothingIsPaid) {
  Enemy& enemy = MakeEnemy(7);
  enemy.TakeDamage(10, {}, tower.get());
  EXPECT_TRUE(enemy.isDead());
  EXPECT_TRUE(log.texts(host::LogLevel::Error).empty());
}

}  // namespace
