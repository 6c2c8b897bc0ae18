// The creature controller on a kinematic body: ground moves, jumps, flight, walls, dodges, melee
// and fire with mana.
#include <glm/geometric.hpp>

#include "creature_test_support.h"

namespace {

using creature_testing::CreatureTest;
using host::CreatureMotion;

class CreatureControllerTest : public CreatureTest {
 protected:
  // Grounded after settling on the ground at the origin.
  host::CreatureController& Standing() {
    Ground();
    host::CreatureController& creature = Creature({0, 0.05f, 0});
    Frames(5);
    // Without this, the tests that expect exactly one "land" would count the settling as well.
    events.clear();  // settling onto the ground was a landing
    return creature;
  }
};

TEST_F(CreatureControllerTest, WalksAndSprintsOnTheGroundAtItsSpeeds) {
  host::CreatureController& creature = Standing();
  ASSERT_EQ(creature.motion(), CreatureMotion::Grounded);
  const glm::vec3 start = creature.transform().position();
  // Stays in force until it is changed, so setting it once is enough for the whole second.
  creature.commands().move = {0, 0, 1};
  Seconds(1.0f);
  glm::vec3 now = creature.transform().position();
  // Over one second the distance covered equals the speed, hence the direct comparison with
  // walkSpeed.
  EXPECT_NEAR(now.z - start.z, creature.walkSpeed, 0.2f);
  EXPECT_NEAR(now.y, 0.0f, 0.05f);
  EXPECT_EQ(creature.motion(), CreatureMotion::Grounded);
  EXPECT_NEAR(glm::dot(creature.transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-3f);

  creature.commands().sprint = true;
  Seconds(1.0f);
  EXPECT_NEAR(creature.transform().position().z - now.z, creature.sprintSpeed, 0.2f);
  // One event for each change of gait, not one per frame: two seconds of moving give a single
  // "walk" and a single "sprint".
  EXPECT_EQ(events["walk"], 1);
  EXPECT_EQ(events["sprint"], 1);
}

TEST_F(CreatureControllerTest, JumpsAndComesBackDownToTheGround) {
  host::CreatureController& creature = Standing();
  // A press is used up by the jump it causes. The creature is back down with time to spare below,
  // and still just one "jump" is counted.
  creature.commands().jumpPressed = true;
  Frames(5);
  EXPECT_EQ(creature.motion(), CreatureMotion::Airborne);
  EXPECT_GT(creature.transform().position().y, 0.4f);
  EXPECT_EQ(events["jump"], 1);
  Seconds(1.0f);  // up and down at jumpSpeed 6.5 under gravity 20 takes 0.65 s
  EXPECT_EQ(creature.motion(), CreatureMotion::Grounded);
  EXPECT_NEAR(creature.transform().position().y, 0.0f, 0.05f);
  EXPECT_EQ(events["land"], 1);
  EXPECT_EQ(events["takeOff"], 0);  // a creature that cannot fly only jumps
}

TEST_F(CreatureControllerTest, TakesOffClimbsHoversDivesAndLands) {
  host::CreatureController& creature = Standing();
  // Without this flag a creature does not take off.
  creature.canFly = true;
  creature.commands().flyPressed = true;
  Frames(1);
  EXPECT_EQ(creature.motion(), CreatureMotion::Flying);
  EXPECT_EQ(events["takeOff"], 1);

  creature.commands().climb = 1.0f;
  Seconds(1.5f);
  const float high = creature.transform().position().y;
  EXPECT_GT(high, 4.0f);
  creature.commands().climb = 0.0f;
  Seconds(1.0f);  // eases to a hover
  // Measured after the easing, so that the next second shows drift alone. Under gravity 20 a
  // creature that was not held up would drop 10 in that time.
  const float hover = creature.transform().position().y;
  Seconds(1.0f);
  EXPECT_NEAR(creature.transform().position().y, hover, 0.05f);
  EXPECT_EQ(creature.motion(), CreatureMotion::Flying);

  creature.commands().climb = -1.0f;
  // Touching the ground ends the flight by itself, with no second press of fly.
  Seconds(4.0f);
  EXPECT_EQ(creature.motion(), CreatureMotion::Grounded);
  EXPECT_NEAR(creature.transform().position().y, 0.0f, 0.05f);
  EXPECT_EQ(events["land"], 1);
}

TEST_F(CreatureControllerTest, AWallStopsItAndItSlidesAlong) {
  host::CreatureController& creature = Standing();
  // Position is the centre and size the full extent: 4 high around y = 2 stands on the ground, and
  // 20 wide leaves room to slide.
  Box("Wall", {0, 2, 4}, {20, 4, 1});  // its near face at z = 3.5
  creature.commands().move = {0, 0, 1};
  Seconds(2.0f);
  const glm::vec3 stopped = creature.transform().position();
  // The position is the body's centre, so it comes to rest one radius short of the face, give or
  // take the small margins.
  EXPECT_LT(stopped.z, 3.5f - creature.bodyRadius + 0.05f);
  EXPECT_GT(stopped.z, 3.5f - creature.bodyRadius - 0.2f);

  // Still pushes into the wall. About 0.71 of the move points along x, and that part must survive
  // while the z part is blocked.
  creature.commands().move = glm::normalize(glm::vec3(1, 0, 1));
  Seconds(1.0f);
  const glm::vec3 slid = creature.transform().position();
  EXPECT_LT(slid.z, 3.5f - creature.bodyRadius + 0.05f);  // still in front of it
  EXPECT_GT(slid.x - stopped.x, 1.5f);                     // sliding sideways along it
}

struct DodgeCase {
  std::string_view name;
  // Serves as the command and as the sign of the expected movement: -1 gives a shift of
  // -dodgeDistance along x.
  int side;
  const char* event;
};

class CreatureDodgeTest : public CreatureControllerTest, public ::testing::WithParamInterface<DodgeCase> {};

TEST_P(CreatureDodgeTest, DashesToItsSideOnceAndNotAgainUntilRecovered) {
  host::CreatureController& creature = Standing();
  const glm::vec3 start = creature.transform().position();
  creature.commands().dodge = GetParam().side;
  Frames(1);
  EXPECT_TRUE(creature.isDodging());
  creature.commands().dodge = GetParam().side;  // pressed again mid-dodge: ignored
  // Long enough for the dash to end. A second dash would show as twice the distance and a second
  // event.
  Seconds(0.5f);
  const glm::vec3 moved = creature.transform().position() - start;
  // Facing +z, its right is +x.
  EXPECT_NEAR(moved.x, GetParam().side * creature.dodgeDistance, 0.05f);
  EXPECT_NEAR(moved.z, 0.0f, 0.05f);
  EXPECT_EQ(events[GetParam().event], 1);
  EXPECT_FALSE(creature.isDodging());
}

INSTANTIATE_TEST_SUITE_P(Sides, CreatureDodgeTest,
                         ::testing::Values(DodgeCase{"Left", -1, "dodgeLeft"}, DodgeCase{"Right", 1, "dodgeRight"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CreatureControllerTest, AMeleeSwingReportsEachTargetOnceAndTheNextSwingAgain) {
  host::CreatureController& creature = Standing();
  // Soldier is in front on layer 8, Behind is on the same layer at the back, and Rock is in front
  // on another layer, so a hit on either of the last two would show that direction or layer was
  // ignored.
  Box("Soldier", {0, 1, 2}, {1, 2, 1}, 8);
  Box("Behind", {0, 1, -2}, {1, 2, 1}, 8);
  Box("Rock", {0.5f, 1, 2.2f}, {0.5f, 0.5f, 0.5f}, 0);  // not in the hit mask
  creature.commands().meleePressed = true;
  Seconds(1.0f);
  EXPECT_EQ(events["melee"], 1);
  // Stops the test here if there is no hit, since hits[0] is read below.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hitsBy["Soldier"], 1);
  EXPECT_EQ(hits[0].attack, host::CreatureAttack::Melee);
  EXPECT_EQ(hits[0].amount, creature.meleeDamage);

  // The first swing is over by now. What it has already struck must not carry over, so Soldier
  // counts again.
  creature.commands().meleePressed = true;
  Seconds(1.0f);
  EXPECT_EQ(hitsBy["Soldier"], 2);
  EXPECT_EQ(hitsBy["Behind"], 0);
}

TEST_F(CreatureControllerTest, BreathSpendsManaWhileHeldAndBurnsWhatIsInFront) {
  host::CreatureController& creature = Standing();
  // With no regeneration, the drop in mana is exactly what the breath has spent.
  creature.manaRegen = 0.0f;
  Box("Soldier", {0, 1, 3}, {1, 2, 1}, 8);
  // The press starts the breath and the hold keeps it going; both are needed.
  creature.commands().firePressed = true;
  creature.commands().fireHeld = true;
  Seconds(1.0f);
  EXPECT_TRUE(creature.isBreathing());
  EXPECT_NEAR(creature.mana(), creature.maxMana - creature.breathManaPerSecond, 1.0f);
  // Raised once when the breath starts, while the hits come tick by tick.
  EXPECT_EQ(events["fire"], 1);
  EXPECT_GE(hitsBy["Soldier"], 4);  // one every breathTick
  for (const auto& hit : hits) EXPECT_EQ(hit.attack, host::CreatureAttack::Breath);

  creature.commands().fireHeld = false;
  // One frame is enough: letting go ends the breath although mana is left.
  Frames(1);
  EXPECT_FALSE(creature.isBreathing());
}

TEST_F(CreatureControllerTest, AFireballCostsManaAndReportsWhatItHits) {
  host::CreatureController& creature = Standing();
  creature.manaRegen = 0.0f;
  creature.startingFireMode = host::FireMode::Fireball;
  creature.commands().switchFireModePressed = true;  // from Breath to Fireball
  // The switch gets a frame of its own, so that the press below already finds the new mode.
  Frames(1);
  ASSERT_EQ(creature.fireMode(), host::FireMode::Fireball);
  // 1 deep around z = 15, so its near face is at 14.5, where the hit is expected.
  Box("Archer", {0, 0.5f, 15}, {1, 2, 1}, 8);
  creature.commands().firePressed = true;
  Frames(1);
  // Checked one frame after the press, long before the impact: the cost is paid at the launch,
  // whether or not something is hit.
  EXPECT_NEAR(creature.mana(), creature.maxMana - creature.fireballManaCost, 1e-3f);
  Seconds(1.0f);
  ASSERT_EQ(hitsBy["Archer"], 1);
  EXPECT_EQ(hits[0].attack, host::CreatureAttack::Fireball);
  EXPECT_NEAR(hits[0].point.z, 14.5f, 0.5f);
  // Spent fireballs may still be listed, so the flag is checked and not the size of the list.
  for (const auto& fireball : creature.fireballs()) EXPECT_FALSE(fireball.live);
}

TEST_F(CreatureControllerTest, WithoutManaNeitherFireModeFires) {
  host::CreatureController& creature = Standing();
  creature.manaRegen = 0.0f;
  Box("Soldier", {0, 1, 3}, {1, 2, 1}, 8);
  // A negative refill takes mana away: the full amount brings it to 0, and without regeneration it
  // stays there.
  creature.RefillMana(-creature.maxMana);
  creature.commands().firePressed = true;
  creature.commands().fireHeld = true;
  Frames(10);
  EXPECT_FALSE(creature.isBreathing());
  creature.commands().fireHeld = false;
  creature.commands().switchFireModePressed = true;
  Frames(1);
  creature.commands().firePressed = true;
  Seconds(1.0f);
  EXPECT_EQ(events["fire"], 0);
  // One for the refused breath and one for the refused fireball, at the least.
  EXPECT_GE(events["outOfMana"], 2);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(creature.mana(), 0.0f);
}

TEST_F(CreatureControllerTest, ABreathThatEmptiesTheManaStopsAndItRefillsAfterwards) {
  host::CreatureController& creature = Standing();
  creature.commands().firePressed = true;
  creature.commands().fireHeld = true;
  // The mana is gone after some 3.3 s, which leaves over a second with the button still held, in
  // which the breath must not start again.
  Seconds(5.0f);  // 100 mana at 30 a second
  EXPECT_FALSE(creature.isBreathing());
  EXPECT_EQ(events["outOfMana"], 1);
  creature.commands().fireHeld = false;  // held on, it does not start again by itself
  // Need not be 0, as regeneration is on in this test, so the refill is measured from here.
  const float empty = creature.mana();
  Seconds(2.0f);
  EXPECT_NEAR(creature.mana() - empty, 2.0f * creature.manaRegen, 0.5f);
}

TEST_F(CreatureControllerTest, ADeadCreatureIgnoresCommandsAndFallsToTheGround) {
  Ground();
  // Made in the air and not through Standing, so that there is a height to fall from.
  host::CreatureController& creature = Creature({0, 3, 0});
  creature.canFly = true;
  creature.commands().flyPressed = true;
  Frames(1);
  // Dies in flight, so death has to end the flight too; otherwise it would hover at its height.
  creature.Die();
  creature.commands().move = {1, 0, 0};
  creature.commands().meleePressed = true;
  // A fall from 3 under gravity 20 takes about 0.55 s, so it has long come to rest.
  Seconds(2.0f);
  EXPECT_TRUE(creature.isDead());
  EXPECT_NEAR(creature.transform().position().y, 0.0f, 0.05f);
  EXPECT_NEAR(creature.transform().position().x, 0.0f, 1e-3f);
  EXPECT_EQ(events["melee"], 0);
}

}  // namespace
