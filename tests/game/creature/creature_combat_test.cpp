// The game's side of the creatures: attacks become damage by alignment, damage and death become the
// creature's reactions and the level's events; pickups are taken by the player's touch.
#include <gtest/gtest.h>

#include "action_game_framework/health/targetable.h"
#include "core/health/simple_alignment.h"
#include "game/creature/creature_combat.h"
#include "game/creature/trigger_pickup.h"
#include "host/core/entity.h"
#include "host/creature/creature_controller.h"
#include "host/physics/box_collider.h"
#include "host/physics/rigidbody.h"
#include "host/physics/sphere_collider.h"
#include "register_all_types.h"
#include "support/engine_fixture.h"

namespace {

// A ground slab and two sides that name each other as opponents; fighters spawned on the same side
// are not opponents, so their blows do no harm.
class CreatureCombatTest : public testing_support::EngineTest {
 protected:
  static constexpr float k_Step = 0.02f;

  CreatureCombatTest() {
    drakeward::RegisterAllTypes();
    players.opponents = {&enemies};
    enemies.opponents = {&players};
    host::Entity& ground = engine->CreateEntity("Ground");
    // The slab is 1 high and centred at -0.5, which puts its top face at height 0.
    ground.transform().set_position({0, -0.5f, 0});
    ground.AddComponent<host::BoxCollider>().set_size({100, 1, 100});
  }

  // Plain pointers into an entity the engine owns. They stay usable after a death, because the
  // body is then deactivated and can still be asked for its state.
  struct Fighter {
    host::CreatureController* creature;
    ActionGameFramework::Health::Targetable* health;
    CreatureCombat* combat;
  };
  // Builds a complete creature on the given side. Health and alignment are set before
  // SetActive(true), so the creature wakes with full health and a known side.
  Fighter Spawn(const std::string& name, const glm::vec3& at, Core::Health::SimpleAlignment& side, float health = 50) {
    host::Entity& entity = engine->CreateEntity(name);
    entity.SetActive(false);  // configured before it wakes, as scene data would be
    entity.set_layer(8);
    entity.transform().set_position(at);
    auto& body = entity.AddComponent<host::Rigidbody>();
    body.set_isKinematic(true);
    body.set_useGravity(false);
    auto& ball = entity.AddComponent<host::SphereCollider>();
    ball.set_center({0, 0.5f, 0});
    auto& creature = entity.AddComponent<host::CreatureController>();
    // The mask names the same layer that fighters are placed on, so they can strike one another.
    creature.hitMask = host::LayerMask::Of(8);
    auto& targetable = entity.AddComponent<ActionGameFramework::Health::Targetable>();
    targetable.configuration.maxHealth = targetable.configuration.startingHealth = health;
    targetable.configuration.alignment.objectReference = &side;
    auto& combat = entity.AddComponent<CreatureCombat>();
    // Short enough for a test to see the body cleared away.
    combat.removeAfterDeath = 1.0f;
    entity.SetActive(true);
    return {&creature, &targetable, &combat};
  }
  // Rounds to the nearest frame: 0.2 s is 10 frames, where plain truncation could give 9 if the
  // division came out just below 10.
  void Seconds(float seconds) { engine->StepFrames(static_cast<int>(seconds / k_Step + 0.5f), k_Step); }

  Core::Health::SimpleAlignment players, enemies;
};

TEST_F(CreatureCombatTest, AMeleeBlowHarmsAnOpponentButNotAFriend) {
  // The soldier stands 2 units ahead of the dragon and the friend 2 units behind, so one blow can
  // reach one of them at a time.
  Fighter dragon = Spawn("Dragon", {0, 0.05f, 0}, players);
  Fighter soldier = Spawn("Soldier", {0, 0.05f, 2}, enemies);
  Fighter friendly = Spawn("Friend", {0, 0.05f, -2}, players);
  int flinches = 0;
  soldier.creature->onHurt.AddListener([&] { ++flinches; });
  Seconds(0.2f);
  dragon.creature->commands().meleePressed = true;
  Seconds(1.0f);
  EXPECT_EQ(soldier.health->configuration.currentHealth(), 50 - dragon.creature->meleeDamage);
  // One flinch for one blow also shows that the swing did not strike twice.
  EXPECT_EQ(flinches, 1);

  dragon.creature->commands().look = {0, 0, -1};
  Seconds(0.5f);  // turned round
  dragon.creature->commands().meleePressed = true;
  Seconds(1.0f);
  EXPECT_EQ(friendly.health->configuration.currentHealth(), 50);
  EXPECT_EQ(dragon.combat->hitsDealt(), 2);  // both blows landed; the alignment refused the second
}

TEST_F(CreatureCombatTest, ADeathRaisesOnDiedOnceAnimatesAndClearsTheBodyAway) {
  Fighter dragon = Spawn("Dragon", {0, 0.05f, 0}, players);
  Fighter soldier = Spawn("Soldier", {0, 0.05f, 2}, enemies, 30);
  int died = 0;
  soldier.combat->onDied.AddListener([&] { ++died; });
  Seconds(0.2f);
  // Three presses 0.6 s apart fill 1.8 s, time for the killing blow and for the one second wait
  // before the body goes. Blows after the death must not raise onDied again.
  for (int swing = 0; swing < 3; ++swing) {
    dragon.creature->commands().meleePressed = true;
    Seconds(0.6f);
  }
  EXPECT_TRUE(soldier.health->isDead());
  EXPECT_TRUE(soldier.creature->isDead());
  EXPECT_EQ(died, 1);
  EXPECT_FALSE(soldier.creature->entity().activeInHierarchy());  // a second after it died
}

class TriggerPickupTest : public CreatureCombatTest {
 protected:
  // The collider is a trigger, so flyers pass through it; the listener counts pickups in taken.
  TriggerPickup& Ring(const glm::vec3& at) {
    host::Entity& entity = engine->CreateEntity("Ring");
    entity.transform().set_position(at);
    auto& trigger = entity.AddComponent<host::SphereCollider>();
    trigger.set_radius(1.5f);
    trigger.set_isTrigger(true);
    auto& pickup = entity.AddComponent<TriggerPickup>();
    pickup.onPickedUp.AddListener([this] { ++taken; });
    return pickup;
  }
  int taken = 0;
};

TEST_F(TriggerPickupTest, IsTakenOnceByThePlayerFlyingThroughAndIgnoredByOthers) {
  // The flyers start at height 2.5 with their colliders centred 0.5 higher, so they meet the ring
  // at 3, its own centre height.
  TriggerPickup& ring = Ring({0, 3, 6});
  Fighter stranger = Spawn("Stranger", {3, 2.5f, 0}, enemies);
  Fighter dragon = Spawn("Dragon", {0, 2.5f, 0}, players);
  // The tag is the difference under test: without it the dragon would be ignored like the
  // stranger. It is set after waking but before the dragon comes near the ring.
  dragon.creature->entity().set_tag("Player");
  for (Fighter* f : {&stranger, &dragon}) {
    f->creature->canFly = true;
    f->creature->commands().flyPressed = true;
  }
  Seconds(0.1f);
  // From x = 3, moving half a unit sideways for each unit forward, the course meets x = 0 at z =
  // 6, the middle of the ring.
  stranger.creature->commands().move = {-0.5f, 0, 1};  // crosses the ring first
  Seconds(1.0f);
  EXPECT_EQ(taken, 0);
  dragon.creature->commands().move = {0, 0, 1};
  Seconds(2.0f);
  EXPECT_EQ(taken, 1);
  // Being taken deactivates the ring's entity, so it cannot be picked up a second time.
  EXPECT_FALSE(ring.entity().activeSelf());
}

}  // namespace
