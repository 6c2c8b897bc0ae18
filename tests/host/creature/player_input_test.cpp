// The player's controls: keys players know, the on-screen joystick, the swipe and the double tap to
// dodge, and the follow camera that keeps out of walls.
#include <glm/geometric.hpp>

#include <vector>

#include "creature_test_support.h"
#include "host/creature/creature_follow_camera.h"
#include "host/creature/player_creature_input.h"
#include "host/input/input_event.h"
#include "host/input/input_system.h"
#include "host/input/screen.h"

namespace {

using creature_testing::CreatureTest;
using host::InputEvent;
using host::KeyCode;

class PlayerInputTest : public CreatureTest {
 protected:
  // Touch positions in these tests are pixels on this screen, so another size would move them
  // relative to the joystick zone.
  PlayerInputTest() { host::Screen::SetSize(1280, 720); }

  // Starts the creature 0.05 above the ground's top, lets it settle for five frames (0.1 s) and
  // only then clears the counters, so that a test counts nothing but the events its own input
  // causes.
  host::CreatureController& Player() {
    Ground();
    host::CreatureController& creature = Creature({0, 0.05f, 0});
    creature.canFly = true;
    creature.entity().AddComponent<host::PlayerCreatureInput>();
    Frames(5);
    events.clear();
    return creature;
  }
  void Feed(const InputEvent& event) { host::InputSystem::Of(*engine).Feed(event); }
  // The frame between press and release keeps them apart, so the input system sees a key going
  // down in one frame and up in the next.
  void Tap(KeyCode key) {
    Feed(InputEvent::Key(key, true));
    Frames(1);
    Feed(InputEvent::Key(key, false));
    Frames(1);
  }
};

// The event field must spell one of the names under which Creature counts events; a misspelt one
// would read as 0, because the map creates missing entries.
struct KeyCase {
  std::string_view name;
  KeyCode key;
  const char* event;
};

class PlayerKeyTest : public PlayerInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PlayerKeyTest, AKeyPressDoesItsActionOnce) {
  Player();
  Tap(GetParam().key);
  // Another 0.6 s gives a delayed event time to arrive and lets an unwanted repeat show up as a
  // count of 2.
  Frames(30);
  EXPECT_EQ(events[GetParam().event], 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayerKeyTest,
                         ::testing::Values(KeyCase{"SpaceJumps", KeyCode::Space, "jump"},
                                           KeyCase{"FTakesOff", KeyCode::F, "takeOff"},
                                           KeyCase{"QDodgesLeft", KeyCode::Q, "dodgeLeft"},
                                           KeyCase{"EDodgesRight", KeyCode::E, "dodgeRight"},
                                           KeyCase{"JStrikes", KeyCode::J, "melee"},
                                           KeyCase{"KFires", KeyCode::K, "fire"},
                                           KeyCase{"TabSwitchesFireMode", KeyCode::Tab, "fireMode"}),
                         [](const auto& i) { return std::string(i.param.name); });

// Speeds are checked as distance over one second: starting at z 0, the position after the first
// second is the walking speed itself. The tolerance leaves room for a gradual start.
TEST_F(PlayerInputTest, WHeldWalksForwardAndShiftSprints) {
  host::CreatureController& creature = Player();
  Feed(InputEvent::Key(KeyCode::W, true));
  Seconds(1.0f);
  const float walked = creature.transform().position().z;
  EXPECT_NEAR(walked, creature.walkSpeed, 0.3f);
  // W is still down here, so Shift acts on a creature that is already walking, and the second
  // distance is measured from where the first ended.
  Feed(InputEvent::Key(KeyCode::LeftShift, true));
  Seconds(1.0f);
  EXPECT_NEAR(creature.transform().position().z - walked, creature.sprintSpeed, 0.3f);
}

TEST_F(PlayerInputTest, ADisabledInputDrivesNothingAndLetsGoOfWhatItHeld) {
  host::CreatureController& creature = Player();
  Feed(InputEvent::Key(KeyCode::W, true));
  Seconds(0.5f);
  const float walked = creature.transform().position().z;
  // Proves the creature was really moving; without this the check below would also pass for input
  // that never worked.
  EXPECT_GT(walked, 1.0f);
  // W is never released in this test, so the stop can come only from switching the controls off.
  creature.entity().GetComponent<host::PlayerCreatureInput>()->SetControlsEnabled(false);  // as an end screen does
  Seconds(0.5f);
  EXPECT_NEAR(creature.transform().position().z, walked, 0.1f);
}

TEST_F(PlayerInputTest, AThumbOnTheLeftIsAJoystickAndASwipeElsewhereDodges) {
  host::CreatureController& creature = Player();
  Feed(InputEvent::Finger(InputEvent::Kind::TouchDown, 1, {200, 200}));
  Frames(1);
  // The finger moves 90 pixels from where it went down, and the creature is then expected to go
  // sideways at walking speed.
  Feed(InputEvent::Finger(InputEvent::Kind::TouchMove, 1, {290, 200}));  // full deflection to the right
  Seconds(1.0f);
  EXPECT_NEAR(creature.transform().position().x, creature.walkSpeed, 0.4f);
  Feed(InputEvent::Finger(InputEvent::Kind::TouchUp, 1, {290, 200}));
  // The release gets two frames to take effect before the resting place is noted; the ten frames
  // after it must add no movement.
  Frames(2);
  const glm::vec3 stopped = creature.transform().position();
  Frames(10);
  EXPECT_NEAR(glm::distance(creature.transform().position(), stopped), 0.0f, 1e-3f);

  // A new finger starts at x 900, away from the joystick, and travels 150 pixels right and only 10
  // in y, lifting four frames (0.08 s) after it went down.
  Feed(InputEvent::Finger(InputEvent::Kind::TouchDown, 2, {900, 400}));
  Frames(2);
  Feed(InputEvent::Finger(InputEvent::Kind::TouchMove, 2, {1050, 410}));
  Frames(2);
  Feed(InputEvent::Finger(InputEvent::Kind::TouchUp, 2, {1050, 410}));
  Frames(20);
  // The counters were not cleared after the joystick part, so a count of exactly one also rules
  // out a right dodge caused by the first finger.
  EXPECT_EQ(events["dodgeRight"], 1);
}

struct JoystickTapCase {
  std::string_view name;
  std::vector<float> tapsX;  // each tap 2 frames down, 6 frames apart; no knob: the zone's middle is x 256
  // Frames run after each tap, the last one included. At 0.02 s a frame, 6 is 0.12 s and 40 is 0.8
  // s.
  int framesBetween;
  const char* dodge;   // the event expected once, or null for none
};

class JoystickDoubleTap : public PlayerInputTest, public ::testing::WithParamInterface<JoystickTapCase> {};

TEST_P(JoystickDoubleTap, ASecondQuickTapDodgesToItsSideOfTheJoystick) {
  const JoystickTapCase& c = GetParam();
  Player();
  for (float x : c.tapsX) {
    Feed(InputEvent::Finger(InputEvent::Kind::TouchDown, 1, {x, 150}));
    Frames(2);
    Feed(InputEvent::Finger(InputEvent::Kind::TouchUp, 1, {x, 150}));
    Frames(c.framesBetween);
  }
  Frames(30);
  // Adding both sides makes a dodge to the wrong side, or one to each side, fail as well as a
  // missing one.
  EXPECT_EQ(events["dodgeRight"] + events["dodgeLeft"], c.dodge ? 1 : 0);
  if (c.dodge) {
    EXPECT_EQ(events[c.dodge], 1);
  }
}

// Right and left are judged against x 256: 330 lies right of it, 120 and 125 left. Taps 5 pixels
// apart still pair up, while 120 and 330 do not. In the slow case the second touch begins 42
// frames, or 0.84 s, after the first.
INSTANTIATE_TEST_SUITE_P(
    Taps, JoystickDoubleTap,
    ::testing::Values(JoystickTapCase{"RightSide", {330, 330}, 6, "dodgeRight"},
                      JoystickTapCase{"LeftSide", {120, 125}, 6, "dodgeLeft"},
                      JoystickTapCase{"OneTap", {330}, 6, nullptr},
                      JoystickTapCase{"TooSlow", {330, 330}, 40, nullptr},
                      JoystickTapCase{"FarApart", {120, 330}, 6, nullptr}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(PlayerInputTest, TheOnScreenButtonsDoTheirActions) {
  host::CreatureController& creature = Player();
  auto& input = *creature.entity().GetComponent<host::PlayerCreatureInput>();
  input.PressMelee();
  // Gives the strike 0.8 s to pass before fire is pressed.
  Frames(40);
  input.PressFire();  // a tap breathes for a moment
  Frames(2);
  EXPECT_TRUE(creature.isBreathing());
  Seconds(1.0f);
  // Nothing here releases the fire button, so the breath has to end by itself within about a
  // second.
  EXPECT_FALSE(creature.isBreathing());
  input.PressFly();
  Frames(2);
  EXPECT_TRUE(creature.isFlying());
  EXPECT_EQ(events["melee"], 1);
  EXPECT_EQ(events["fire"], 1);
}

class FollowCameraTest : public CreatureTest {};

TEST_F(FollowCameraTest, FollowsBehindAndIsPulledInFrontOfAWall) {
  Ground();
  host::CreatureController& creature = Creature({0, 0.05f, 0});
  host::Entity& eye = engine->CreateEntity("Camera");
  auto& rig = eye.AddComponent<host::CreatureFollowCamera>();
  rig.target = &creature.transform();
  rig.distance = 8.0f;
  rig.startPitch = 10.0f;
  Frames(2);
  // The camera's distance is measured from a point rig.height above the creature's origin, not
  // from its feet.
  const glm::vec3 pivot = creature.transform().position() + glm::vec3(0, rig.height, 0);
  EXPECT_NEAR(glm::distance(eye.transform().position(), pivot), 8.0f, 0.05f);
  // With a pitch of 10 degrees the 8 units split into about 7.9 back and 1.4 up, so z lies near
  // -7.9.
  EXPECT_LT(eye.transform().position().z, -7.0f);  // behind the creature, which faces +z

  // The wall is 0.5 thick around z -4, so its face towards the creature is at z -3.75; a camera
  // beyond that value is in front of it. It reaches from y -1 to y 5, high enough to cut the
  // camera's line.
  Box("Wall", {0, 2, -4}, {20, 6, 0.5f});  // between the creature and its camera
  Frames(2);
  EXPECT_GT(eye.transform().position().z, -3.75f);
  EXPECT_GT(eye.transform().position().y, 0.0f);  // and above the ground
}

}  // namespace
