// Affectors: the attack loop and its fire timer, multi-attack volleys, tower damage per second,
// slows from several towers and their removal, currency paid only while the waves run.

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "host/core/time.h"
#include "host/physics/sphere_collider.h"
#include "tower_defense/affectors/attack_affector.h"
#include "tower_defense/affectors/slow_affector.h"
#include "tower_defense/agents/agent_slower.h"
#include "tower_defense/targetting/targetter.h"
#include "tower_defense/towers/tower_launchers/launcher.h"
#include "tower_defense/towers/tower_fixture.h"

using ActionGameFramework::Health::Targetable;
using TowerDefense::Affectors::AttackAffector;
using TowerDefense::Affectors::SlowAffector;
using TowerDefense::Agents::AgentSlower;
using TowerDefense::Targetting::Targetter;

namespace {

// Records every single-point launch with its time and firing point.
struct RecordingLauncher : TowerDefense::Towers::TowerLaunchers::Launcher {
  using Launcher::Launch;
  // Copies the time and both names instead of keeping references, so a recorded shot can still be
  // read after its enemy or firing point is gone. Nothing is spawned and no damage is dealt, so
  // targets keep their health however often the gun fires.
  void Launch(Targetable& enemy, host::Entity&, host::Transform& point) override {
    shots.push_back({host::Time::time(), enemy.entity().name(), point.entity().name()});
  }
  struct Shot {
    float time;
    std::string enemy, point;
  };
  std::vector<Shot> shots;
};

class AffectorTest : public tower_test::TowerTest {
 protected:
  // A gun: an attack affector and a recording launcher, its targetter on a child, two firing points.
  AttackAffector& Gun(float fireRate) {
    // The gun is put together while inactive and switched on only once its projectile, points and
    // targetter are set, so nothing that runs on activation meets a half-built affector.
    // Initialize comes last, on the active gun.
    host::Entity& gun = engine->CreateEntity("Gun");
    gun.SetActive(false);
    launcher = &gun.AddComponent<RecordingLauncher>();
    AttackAffector& affector = gun.AddComponent<AttackAffector>();
    affector.fireRate = fireRate;
    affector.projectile = &Stage(R"({"name": "Bolt", "components": [{"type": "Core.Utilities.Poolable"}]})");
    // Two points are the fewest that show the order of a volley: a third shot has to come back to
    // Point0.
    for (int i = 0; i < 2; ++i) {
      host::Entity& point = engine->CreateEntity("Point" + std::to_string(i));
      point.transform().SetParent(&gun.transform());
      affector.projectilePoints.emplace_back(&point.transform());
    }
    affector.towerTargetter = &Sensor("GunSensor", gun);
    gun.SetActive(true);
    affector.Initialize(player.get());
    return affector;
  }
  Targetter& Sensor(const std::string& name, host::Entity& owner) {
    // The sensor is a child of its owner, so it goes when the owner is destroyed. Its collider
    // gets no radius here, because the tests report who comes and goes through Enter and Exit.
    host::Entity& sensor = engine->CreateEntity(name);
    sensor.transform().SetParent(&owner.transform());
    sensor.AddComponent<host::SphereCollider>().set_isTrigger(true);
    return sensor.AddComponent<Targetter>();
  }
  // Calls the trigger handler directly, so a target counts as in range wherever it stands and no
  // physics step is needed. The target must carry a collider, as the pointer is dereferenced
  // unchecked.
  static void Enter(Targetter& targetter, Targetable& target) {
    targetter.OnTriggerEnter(*target.GetComponent<host::Collider>());
  }
  static void Exit(Targetter& targetter, Targetable& target) {
    targetter.OnTriggerExit(*target.GetComponent<host::Collider>());
  }

  // Built inactive for the same reason as Gun. The factor is what remains of the speed, not what
  // is taken off: 0.7 leaves an agent of speed 4 at 2.8.
  SlowAffector& SlowTower(const std::string& name, float factor) {
    host::Entity& tower = engine->CreateEntity(name);
    tower.SetActive(false);
    SlowAffector& slow = tower.AddComponent<SlowAffector>();
    slow.slowFactor = factor;
    slow.towerTargetter = &Sensor(name + "Sensor", tower);
    tower.SetActive(true);
    return slow;
  }

  // Null until Gun is called, and pointing at the latest gun's launcher after that. The gun's
  // entity owns it, so it must not be read once that entity is destroyed.
  RecordingLauncher* launcher = nullptr;
};

TEST_F(AffectorTest, AGunShootsAtOnceAfterALongIdleThenEveryIntervalWhileItHoldsATarget) {
  // An eighth of a second has an exact float value, so frames add up without rounding: at 2 shots
  // a second the 0.5 s interval is exactly four frames.
  constexpr float k_Dt = 0.125f;
  AttackAffector& gun = Gun(2.0f);
  Step(16, k_Dt);  // two seconds without a target: the timer keeps running down
  EXPECT_TRUE(launcher->shots.empty());
  Targetable& enemy = Target("Enemy", {0, 0, 3});
  Enter(*gun.towerTargetter, enemy);
  // Two frames are 0.25 s, half an interval. A timer that only started when the enemy was acquired
  // could not have fired yet, so this shot comes from the time counted while idle.
  Step(2, k_Dt);
  ASSERT_EQ(launcher->shots.size(), 1u) << "shot within a frame of the acquisition";
  // Eight frames are 1 s, two more intervals, which takes the count from one shot to three.
  Step(8, k_Dt);
  ASSERT_EQ(launcher->shots.size(), 3u);
  EXPECT_FLOAT_EQ(launcher->shots[1].time - launcher->shots[0].time, 0.5f);
  EXPECT_FLOAT_EQ(launcher->shots[2].time - launcher->shots[1].time, 0.5f);
  EXPECT_EQ(gun.shotsFired(), 3);

  // A condition that says no skips the shot; the interval restarts as if it had fired.
  bool allowed = false;
  // The lambda holds the flag by reference, so setting it later changes the gun's answer without
  // assigning the condition again.
  gun.fireCondition = [&] { return allowed; };
  Step(8, k_Dt);
  EXPECT_EQ(launcher->shots.size(), 3u);
  allowed = true;
  // Four frames are one interval, so exactly one shot falls due once the condition allows it.
  Step(4, k_Dt);
  EXPECT_EQ(launcher->shots.size(), 4u);

  // Disabled: no countdown, no shots; the target is kept.
  gun.set_enabled(false);
  // These 2 s would hold four shots for an enabled gun, so an unchanged count cannot be a matter
  // of timing.
  Step(16, k_Dt);
  EXPECT_EQ(launcher->shots.size(), 4u);
  EXPECT_EQ(gun.trackingEnemy(), &enemy);
}

TEST_F(AffectorTest, AMultiAttackVolleyShootsEveryTargetInRangeFromItsPointsInTurn) {
  AttackAffector& gun = Gun(1.0f);
  gun.isMultiAttack = true;
  for (int i = 0; i < 3; ++i) Enter(*gun.towerTargetter, Target("Enemy" + std::to_string(i), {static_cast<float>(i), 0, 3}));
  // Nine frames are 1.125 s, past the first interval but well short of the second at 2 s, so just
  // one volley is recorded.
  Step(9, 0.125f);  // the first interval of one second
  ASSERT_EQ(launcher->shots.size(), 3u);
  std::vector<std::string> points;
  for (const auto& shot : launcher->shots) points.push_back(shot.point);
  EXPECT_THAT(points, ::testing::ElementsAre("Point0", "Point1", "Point0"));
  EXPECT_EQ(gun.shotsFired(), 1) << "a volley is one shot";
}

TEST_F(AffectorTest, ATowersDamagePerSecondAddsSplashToTheDirectHit) {
  host::Entity& shell = Stage(R"({"name": "Shell", "components": [
      {"type": "ActionGameFramework.Health.Damager", "damage": 10},
      {"type": "TowerDefense.Towers.Projectiles.SplashDamager", "damageAmount": 5}]})");
  tower_test::Tower& towerTemplate = TowerTemplate({{100, 50}}, R"({"name": "Level", "components": [
      {"type": "TowerDefense.Towers.TowerLevel"},
      {"type": "TowerDefense.Affectors.AttackAffector", "fireRate": 2},
      {"type": "TowerDefense.Affectors.AttackAffector", "fireRate": 3}]})");
  std::vector<AttackAffector*> guns;
  // The expected figure depends on this order: the first gun found has to be the one with a fire
  // rate of 2. The projectile is then set on the template before Place, so that the placed tower
  // has it too.
  towerTemplate.levels[0]->entity().GetComponents(guns);
  guns[0]->projectile = &shell;  // the second carries no projectile and adds nothing
  tower_test::Tower& tower = Place(towerTemplate);
  // The shell does 10 direct and 5 splash damage, 15 a shot, and 2 shots a second make 30. Were
  // the second gun counted with the same shell, it would add 45.
  EXPECT_FLOAT_EQ(tower.currentTowerLevel()->GetTowerDps(), 30.0f);
  // Both affectors give a radius visualizer, including the one without a projectile that adds no
  // damage.
  EXPECT_EQ(tower.currentTowerLevel()->GetRadiusVisualizers().size(), 2u);
}

TEST_F(AffectorTest, TheStrongestOfTwoSlowsWinsAndEachTowerTakesItsSlowWithItWhenItGoes) {
  auto& agent = Agent("Runner", {0, 0, 0}, 4.0f);
  // Reads the navigation agent afresh on each call, so every check sees the speed as it is at that
  // moment.
  auto speed = [&] { return agent.navMeshNavMeshAgent()->speed(); };
  SlowAffector& half = SlowTower("Half", 0.5f);
  SlowAffector& light = SlowTower("Light", 0.7f);

  Enter(*light.towerTargetter, agent);
  EXPECT_FLOAT_EQ(speed(), 0.7f * 4.0f);
  // The slows do not multiply: the speed is 2, where 0.7 and 0.5 together would give 1.4.
  Enter(*half.towerTargetter, agent);
  EXPECT_FLOAT_EQ(speed(), 0.5f * 4.0f);
  Exit(*light.towerTargetter, agent);
  EXPECT_FLOAT_EQ(speed(), 0.5f * 4.0f) << "leaving the weaker tower keeps the stronger slow";
  Exit(*half.towerTargetter, agent);
  EXPECT_FLOAT_EQ(speed(), 4.0f);
  // The slower component is there only while some slow holds, so its absence shows that the last
  // exit cleaned up after itself.
  EXPECT_EQ(agent.GetComponent<AgentSlower>(), nullptr);

  // Sold or upgraded while the agent is in range: the tower's slow goes with it.
  Enter(*half.towerTargetter, agent);
  Enter(*light.towerTargetter, agent);
  // Destroyed at once and not at the end of the frame, so the speed can be checked without a Step.
  // No Exit is sent, which leaves the tower itself to lift its slow.
  host::DestroyImmediate(&half.entity());
  EXPECT_FLOAT_EQ(speed(), 0.5f * 4.0f) << "the remaining slow is not recomputed until the last goes";
  host::DestroyImmediate(&light.entity());
  EXPECT_FLOAT_EQ(speed(), 4.0f);
  EXPECT_EQ(agent.GetComponent<AgentSlower>(), nullptr);
}

// The ways a tower's level instance goes through the normal, end-of-frame path.
struct LevelGoes {
  // Used as the suffix of the test's name, so it may hold only letters, digits and underscores.
  std::string name;
  void (*act)(tower_test::Tower&);
};

class SlowTowerGoes : public AffectorTest, public ::testing::WithParamInterface<LevelGoes> {};

// The template has two levels so that an upgrade has one to move to. The agent never enters the
// new level's sensor, so after either action its speed goes back to 4 instead of being slowed
// again.
TEST_P(SlowTowerGoes, LiftsItsSlowAtTheEndOfTheFrame) {
  // Each level slows through its own sensor; the agent stands far off, so only Enter reaches it.
  tower_test::Tower& frostTemplate = TowerTemplate({{10, 5}, {10, 5}}, R"({"name": "Level", "components": [
      {"type": "TowerDefense.Towers.TowerLevel"},
      {"type": "TowerDefense.Affectors.SlowAffector", "slowFactor": 0.5, "towerTargetter": {"ref": "sensor"}}],
      "children": [{"name": "Sensor", "components": [
          {"type": "SphereCollider", "isTrigger": true},
          {"type": "TowerDefense.Targetting.Targetter", "id": "sensor"}]}]})");
  auto& agent = Agent("Runner", {50, 0, 50}, 4.0f);
  const auto speed = [&] { return agent.navMeshNavMeshAgent()->speed(); };
  tower_test::Tower& tower = Place(frostTemplate);
  // The targetter is reached through the placed tower's own affector, so the agent enters the
  // instance's sensor and not the template's.
  Enter(*tower.GetComponentInChildren<SlowAffector>()->towerTargetter, agent);
  EXPECT_FLOAT_EQ(speed(), 2.0f);

  // The speed is checked on both sides of a single Step: still 2 right after the action, then 4
  // once the frame has ended and the old level is gone.
  GetParam().act(tower);
  EXPECT_FLOAT_EQ(speed(), 2.0f) << "the old level goes at the end of the frame";
  Step();
  EXPECT_FLOAT_EQ(speed(), 4.0f);
  EXPECT_EQ(agent.GetComponent<AgentSlower>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, SlowTowerGoes,
                         ::testing::Values(LevelGoes{"Sold", [](tower_test::Tower& t) { t.Sell(); }},
                                           LevelGoes{"Upgraded", [](tower_test::Tower& t) { t.UpgradeTower(); }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AffectorTest, ASlowOnAnAgentThatLeavesPlayIsNotLiftedAgainFromItsNextLife) {
  auto& agent = Agent("Runner", {0, 0, 0}, 4.0f);
  SlowAffector& frost = SlowTower("Frost", 0.5f);
  SlowAffector& other = SlowTower("Other", 0.5f);
  Enter(*frost.towerTargetter, agent);
  // No Exit is sent, so the tower has to drop the agent because of the removal itself. If it kept
  // the agent, destroying the tower later would touch an agent it no longer slows.
  agent.Remove();  // dies in range: its slower resets itself
  EXPECT_EQ(frost.slowedAgentCount(), 0u);
  agent.entity().SetActive(true);
  // The same agent object is used again, so anything the first tower still held would point at a
  // live agent. Both factors are 0.5, and a slow wrongly lifted would show as 4 instead of 2.
  agent.Initialize();  // its next life, slowed by another tower
  Enter(*other.towerTargetter, agent);
  host::DestroyImmediate(&frost.entity());
  EXPECT_FLOAT_EQ(agent.navMeshNavMeshAgent()->speed(), 2.0f) << "the first tower lifted nothing";
}

TEST_F(AffectorTest, ACurrencyTowerPaysOnlyWhileTheWavesRun) {
  tower_test::Tower& towerTemplate = TowerTemplate({{100, 50}}, R"({"name": "Level", "components": [
      {"type": "TowerDefense.Towers.TowerLevel"},
      {"type": "TowerDefense.Affectors.CurrencyAffector",
       "currencyGainer": {"constantCurrencyAddition": 10, "constantCurrencyGainRate": 0.2}}]})");
  MakeLevelManager();
  Place(towerTemplate);
  const auto money = [&] { return level->currency()->currentCurrency(); };
  // Twenty seconds would be four payments, 40 in all, if building time counted.
  StepSeconds(20.0f, 0.25f);
  EXPECT_EQ(money(), 0) << "nothing during building";
  StartWaves();
  // A gain rate of 0.2 means one payment every 5 s. Nineteen frames of 0.25 s stop one frame short
  // of it, and the single Step that follows completes the interval.
  StepSeconds(4.75f, 0.25f);
  EXPECT_EQ(money(), 0);
  Step(1, 0.25f);
  EXPECT_EQ(money(), 10) << "10 every 5 seconds of wave time";
  // Ten more seconds are two more intervals, which takes 10 to 30.
  StepSeconds(10.0f, 0.25f);
  EXPECT_EQ(money(), 30);
}

}  // namespace
