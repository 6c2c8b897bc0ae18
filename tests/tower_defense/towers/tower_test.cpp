// Towers: placement, levels, health across levels, sell values, affector switching, removal; the
// tower library's two views; the self-destroy timer.

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <array>
#include <string>

#include "core/utilities/pool_manager.h"
#include "core/utilities/poolable.h"
#include "host/core/errors.h"
#include "host/physics/box_collider.h"
#include "tower_defense/affectors/affector.h"
#include "tower_defense/towers/data/tower_library.h"
#include "tower_defense/towers/placement/tower_placement_grid.h"
#include "tower_defense/towers/self_destroy_timer.h"
#include "tower_fixture.h"

using TowerDefense::Towers::TowerLevel;
using TowerDefense::Towers::Data::TowerLibrary;
using TowerDefense::Towers::Placement::TowerFitStatus;
using TowerDefense::Towers::Placement::TowerPlacementGrid;

namespace {

class TowerModelTest : public tower_test::TowerTest {
 protected:
  // Levels costing 100, 150, 200 that sell for 50, 120, 250 with maximum health 100, 200, 300.
  tower_test::Tower& ThreeLevels() {
    // Each spec is cost, sell value, maximum health; LevelData uses the last one as the starting
    // health too.
    return TowerTemplate({{100, 50, 100}, {150, 120, 200}, {200, 250, 300}});
  }
};

TEST_F(TowerModelTest, SellValuesRefundEverythingDuringBuildingAndTheLevelsSellValueAfterwards) {
  struct Case {
    int level;
    int building, waves;  // GetSellLevel(level) during Building and once the waves run
  };
  // During Building the refund adds up the costs to that level: 100, then 100 + 150 = 250, then
  // 250 + 200 = 450. Once the waves run it is the level's own sell value. Levels outside 0 to 2
  // give 0 in both phases.
  const Case cases[] = {{0, 100, 50}, {1, 250, 120}, {2, 450, 250}, {-1, 0, 0}, {3, 0, 0}};
  tower_test::Tower& towerTemplate = ThreeLevels();
  MakeLevelManager();
  tower_test::Tower& tower = Place(towerTemplate);
  ASSERT_EQ(level->levelState(), tower_test::LevelState::Building);
  // The tower stays at level 0 throughout, so the value follows the level passed in, not the one
  // the tower has reached.
  for (const Case& c : cases) EXPECT_EQ(tower.GetSellLevel(c.level), c.building) << "level " << c.level;
  StartWaves();
  for (const Case& c : cases) EXPECT_EQ(tower.GetSellLevel(c.level), c.waves) << "level " << c.level;
  // Without an argument the current level counts, here level 0.
  EXPECT_EQ(tower.GetSellLevel(), 50);
  EXPECT_EQ(tower.purchaseCost(), 100);
  EXPECT_EQ(tower.GetCostForNextLevel(), 150);
}

TEST_F(TowerModelTest, WithoutALevelManagerTheSellValueIsTheLevelsAndAffectorsStayOff) {
  tower_test::Tower& towerTemplate = TowerTemplate(
      {{100, 50}}, R"({"name": "Level", "components": [{"type": "TowerDefense.Towers.TowerLevel"},
                                                     {"type": "TowerDefense.Affectors.CurrencyAffector"}]})");
  tower_test::Tower& tower = Place(towerTemplate);
  EXPECT_EQ(tower.GetSellLevel(), 50);
  EXPECT_FALSE(tower.currentTowerLevel()->GetComponent<TowerDefense::Affectors::Affector>()->enabled());
  // A few frames run without a level manager to show that the tower does not log errors for lack
  // of one.
  Step(3);
  EXPECT_TRUE(log.texts(host::LogLevel::Error).empty());
}

TEST_F(TowerModelTest, HealthCarriesItsFractionAcrossLevelsAndALivingTowerStaysAlive) {
  struct Case {
    const char* name;
    int fromLevel, toLevel;
    float health;  // before the switch
    float expected;
  };
  // The new health is health × new maximum / old maximum, rounded down but at least 1 for a living
  // tower. Level 0 is the exception and starts full: 30 of 300 would otherwise carry over as 10 of
  // 100.
  const Case cases[] = {
      {"DamagedKeepsItsFraction", 0, 1, 30.0f, 60.0f},  // 30 of 100 → 60 of 200
      {"FullStaysFull", 0, 1, 100.0f, 200.0f},
      {"RoundsDown", 1, 2, 101.0f, 151.0f},           // 101 of 200 → 151.5 of 300
      {"ASliverStaysAlive", 0, 1, 0.4f, 1.0f},        // 0.8 would round down to a dead tower
      {"LevelZeroStartsFull", 2, 0, 30.0f, 100.0f},
  };
  tower_test::Tower& towerTemplate = ThreeLevels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tower_test::Tower& tower = Place(towerTemplate);
    tower.UpgradeTowerToLevel(c.fromLevel);
    // Set after the switch to the starting level, because that switch rescales health itself.
    tower.configuration.SetHealth(c.health);
    // The comma makes both downgrades one statement under the if. Two steps are right only from
    // level 2, which holds for the single case that ends at level 0; a new case with another start
    // needs its own count.
    if (c.toLevel == 0) tower.DowngradeTower(), tower.DowngradeTower();
    else tower.UpgradeTower();
    EXPECT_EQ(tower.currentLevel(), c.toLevel);
    EXPECT_FLOAT_EQ(tower.configuration.currentHealth(), c.expected);
    // Matches the 100, 200 and 300 of ThreeLevels.
    EXPECT_FLOAT_EQ(tower.configuration.maxHealth, 100.0f * static_cast<float>(c.toLevel + 1));
    EXPECT_FALSE(tower.isDead());
  }
}

// One row: the level reached first, the level asked for, the expected return value and the level
// the tower must then have.
struct LevelSwitch {
  std::string name;
  int from, to;
  bool accepted;
  int after;
};

class TowerLevelSwitch : public TowerModelTest, public ::testing::WithParamInterface<LevelSwitch> {};

TEST_P(TowerLevelSwitch, StaysWithinTheLevels) {
  const LevelSwitch& c = GetParam();
  tower_test::Tower& tower = Place(ThreeLevels());
  // Asserted, since the row means nothing if the tower never reached its starting level. This also
  // needs a switch from level 0 to 0 to be accepted.
  ASSERT_TRUE(tower.UpgradeTowerToLevel(c.from));
  EXPECT_EQ(tower.UpgradeTowerToLevel(c.to), c.accepted);
  EXPECT_EQ(tower.currentLevel(), c.after);
}

// From the last level a direct switch is refused even to a lower one, although DowngradeTower
// still works there. Switching to the current level counts as accepted. The row names become test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TowerLevelSwitch,
                         ::testing::Values(LevelSwitch{"FromTheLastLevelNone", 2, 0, false, 2},
                                           LevelSwitch{"DowngradeToTheFirst", 1, 0, true, 0},
                                           LevelSwitch{"ToTheCurrentLevel", 1, 1, true, 1},
                                           LevelSwitch{"BelowTheFirst", 1, -1, false, 1},
                                           LevelSwitch{"PastTheLast", 1, 3, false, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TowerModelTest, StepsStopAtBothEndsAndReplaceTheLevelInstance) {
  tower_test::Tower& towerTemplate = ThreeLevels();
  tower_test::Tower& tower = Place(towerTemplate);
  EXPECT_FALSE(tower.DowngradeTower());
  TowerLevel* first = tower.currentTowerLevel();
  EXPECT_TRUE(tower.UpgradeTower());
  EXPECT_TRUE(tower.UpgradeTower());
  EXPECT_FALSE(tower.UpgradeTower());
  EXPECT_TRUE(tower.isAtMaxLevel());
  // With no next level the cost is -1, so callers must check for it before using it as a price.
  EXPECT_EQ(tower.GetCostForNextLevel(), -1);
  EXPECT_EQ(tower.currentTowerLevel()->parentTower(), &tower);
  EXPECT_EQ(&tower.currentTowerLevel()->transform().parent()->entity(), &tower.entity());
  // A Ref reads as empty once its object is destroyed, whereas the raw pointer would dangle.
  // Destruction is complete only after the step, hence the check behind it.
  host::Ref<TowerLevel> firstRef = first;
  Step();
  EXPECT_FALSE(firstRef) << "a replaced level is destroyed";
}

TEST_F(TowerModelTest, AffectorsWorkOnlyWhileEnemiesAreComing) {
  tower_test::Tower& towerTemplate = TowerTemplate(
      {{100, 50}, {100, 50}}, R"({"name": "Level", "components": [{"type": "TowerDefense.Towers.TowerLevel"}],
        "children": [{"name": "Mine", "components": [{"type": "TowerDefense.Affectors.CurrencyAffector"}]}]})");
  MakeLevelManager();
  tower_test::Tower& tower = Place(towerTemplate);
  // Looks the level up afresh on each call, because an upgrade replaces the level instance. The
  // affector sits on a child entity, so the search has to include children.
  const auto affectorOn = [&] { return tower.currentTowerLevel()->GetComponentInChildren<TowerDefense::Affectors::Affector>()->enabled(); };
  EXPECT_FALSE(affectorOn()) << "bought during Building";
  StartWaves();
  EXPECT_TRUE(affectorOn());
  tower.UpgradeTower();
  EXPECT_TRUE(affectorOn()) << "a new level starts on while the waves run";
  // The fixture counts one enemy before ending the wave, which holds the level in
  // AllEnemiesSpawned. Taking that enemy away below wins the level and switches the affectors off.
  FinishWaves();
  EXPECT_EQ(level->levelState(), tower_test::LevelState::AllEnemiesSpawned);
  EXPECT_TRUE(affectorOn());
  level->DecrementNumberOfEnemies();
  EXPECT_EQ(level->levelState(), tower_test::LevelState::Win);
  EXPECT_FALSE(affectorOn());
}

TEST_F(TowerModelTest, PlacingOccupiesItsCellsAndSellingFreesThemAtOnce) {
  host::Entity& area = engine->CreateEntity("Grid");
  area.transform().SetPositionAndRotation({10, 0, 0}, host::QuaternionFromEuler({0, 90, 0}));
  // Inactive while it is assembled, so the grid already has its dimensions when it is activated.
  area.SetActive(false);
  area.AddComponent<host::BoxCollider>();
  TowerPlacementGrid& grid = area.AddComponent<TowerPlacementGrid>();
  grid.dimensions = {4, 4};
  area.SetActive(true);

  tower_test::Tower& towerTemplate = ThreeLevels();
  towerTemplate.dimensions = {2, 2};
  tower_test::Tower& tower = Place(towerTemplate, &grid, {1, 1});
  EXPECT_EQ(tower.transform().position(), grid.GridToWorld({1, 1}, {2, 2}));
  EXPECT_NEAR(tower.transform().eulerAngles().y, 90.0f, 0.01f);
  // The 2 × 2 tower at cell (1, 1) covers (1, 1) to (2, 2), so even a single cell at its far
  // corner must be refused.
  EXPECT_EQ(grid.Fits({2, 2}, {1, 1}), TowerFitStatus::Overlaps);

  int removed = 0;
  tower.removed.Subscribe([&](Core::Health::DamageableBehaviour*) { ++removed; });
  host::Ref<tower_test::Tower> ref = &tower;
  tower.Sell();
  EXPECT_EQ(grid.Fits({1, 1}, {2, 2}), TowerFitStatus::Fits) << "free in the same frame";
  // Placed with no step in between, while the sold tower still exists. That overlap is what makes
  // the second ending below worth checking.
  tower_test::Tower& next = Place(towerTemplate, &grid, {1, 1});
  tower.Remove();  // a second end (its death in the same frame) must not free the new tower's cells
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(grid.Fits({1, 1}, {2, 2}), TowerFitStatus::Overlaps);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(next.IsAlive());
}

TEST_F(TowerModelTest, TheLibraryOffersAnOrderedListAndANameMap) {
  tower_test::Tower& mortar = TowerTemplate({{100, 50}});
  mortar.towerName = "Mortar";
  tower_test::Tower& laser = TowerTemplate({{100, 50}});
  laser.towerName = "Laser";
  TowerLibrary library;
  library.configurations = {&mortar, &laser};
  // Builds the name map from configurations, so the names must be set before this call.
  library.OnLoaded();

  EXPECT_EQ(library.count(), 2);
  EXPECT_EQ(library[1], &laser);
  EXPECT_EQ(library.IndexOf(&laser), 1);
  EXPECT_EQ(library["Mortar"], &mortar);
  tower_test::Tower* found = nullptr;
  EXPECT_TRUE(library.TryGetValue("Laser", found));
  EXPECT_EQ(found, &laser);
  EXPECT_FALSE(library.TryGetValue("Frost", found));
  // Indexing by an unknown name throws, while TryGetValue reports it by returning false.
  EXPECT_THROW(library["Frost"], host::ArgumentError);

  // The views change independently.
  library.RemoveAt(0);
  // Removing by index touches only the list: Mortar is gone from it but still found by name.
  EXPECT_EQ(library.count(), 1);
  EXPECT_TRUE(library.ContainsKey("Mortar"));
  // The pair's tower does not match the stored one, yet the entry goes, and the list keeps its one
  // tower.
  EXPECT_TRUE(library.Remove(TowerLibrary::TowerPair{"Mortar", &laser})) << "pairs are removed by key";
  EXPECT_FALSE(library.ContainsKey("Mortar"));
  EXPECT_EQ(library.count(), 1);
  // Inserting likewise changes only the list, which is now Mortar, Laser while the map holds just
  // Laser.
  library.Insert(0, &mortar);
  EXPECT_THAT(library.Keys(), ::testing::ElementsAre("Laser"));

  std::array<TowerLibrary::TowerPair, 3> pairs{};
  // Copies the list and not the map, as Mortar is included, pairing each tower with its towerName.
  // Writing starts at index 1, so slot 0 keeps its null tower.
  library.CopyTo(std::span<TowerLibrary::TowerPair>(pairs), 1);
  EXPECT_EQ(pairs[0].second, nullptr);
  EXPECT_EQ(pairs[1], (TowerLibrary::TowerPair{"Mortar", &mortar}));
  EXPECT_EQ(pairs[2], (TowerLibrary::TowerPair{"Laser", &laser}));

  TowerLibrary duplicates;
  duplicates.configurations = {&mortar, &laser, &mortar};
  try {
    duplicates.OnLoaded();
    ADD_FAILURE() << "a duplicate name must fail loading";
  } catch (const host::ContentError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("field \"configurations[2]\": towerName \"Mortar\" is already used by configurations[0]"));
  }
}

TEST_F(TowerModelTest, TheShippedLibraryLoadsSixTowersWithTheirLevels) {
  auto& library = host::ContentStore::Current().LoadAsset<TowerLibrary>("assets/towers/tower_library.json");
  ASSERT_EQ(library.count(), 6);
  for (const host::Ref<tower_test::Tower>& tower : library) {
    SCOPED_TRACE(tower->towerName);
    EXPECT_TRUE(library.ContainsKey(tower->towerName));
    // Dragonfire is the one tower without upgrades.
    EXPECT_EQ(tower->levels.size(), tower->towerName == "Dragonfire" ? 1u : 3u);
    EXPECT_GT(tower->purchaseCost(), 0);
  }
}

TEST_F(TowerModelTest, ASelfDestroyTimerReturnsItsEntityAfterEveryEnabling) {
  // With a pool manager present, copies are deactivated and kept for reuse instead of being
  // destroyed.
  engine->CreateEntity("Pools").AddComponent<Core::Utilities::PoolManager>();
  host::Entity& effect = Stage(R"({"name": "Effect", "components": [
      {"type": "Core.Utilities.Poolable"}, {"type": "TowerDefense.Towers.SelfDestroyTimer", "time": 5}]})");
  int deaths = 0;
  for (int life = 0; life < 2; ++life) {
    host::Entity& copy = Core::Utilities::Poolable::TryGetPoolable(effect);
    // Added in the first life only, so reaching two deaths shows that the second life got the same
    // copy back and that its timer started over.
    if (life == 0) copy.GetComponent<TowerDefense::Towers::SelfDestroyTimer>()->death.AddListener([&] { ++deaths; });
    StepSeconds(4.9f, 0.1f);
    EXPECT_TRUE(copy.activeSelf()) << "life " << life;
    // The total goes from 4.9 to 5.1 seconds, across the timer's 5.
    StepSeconds(0.2f, 0.1f);
    EXPECT_FALSE(copy.activeSelf()) << "life " << life;
  }
  EXPECT_EQ(deaths, 2);
}

}  // namespace
