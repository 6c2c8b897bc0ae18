/*
 * Tests the runner's parts one at a time: the road and its items, steering, input, scoring and
 * speed, crashes, pickups, the character picker and swipes. Most tests skip real input and physics
 * and call the methods a frame or a collision would call, such as Run, Drag, OnTriggerEnter or
 * Detect, with chosen values. The fixtures supply what those calls rely on: a road set up before
 * it is activated, or a character whose sizes are fixed after its first step. Manager supplies the
 * tuning for speed and score.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "host/physics/box_collider.h"
#include "host/physics/collision.h"
#include "host/ui/text.h"
#include "play_state/character_manager.h"
#include "play_state/coin_manager.h"
#include "play_state/runner/character_scroller.h"
#include "play_state/runner/input_manager.h"
#include "play_state/runner/part_of_road_manager.h"
#include "play_state/runner/plane_controller.h"
#include "play_state/runner/player_controller.h"
#include "play_state/runner/road_manager.h"
#include "play_state/runner/swipe_manager.h"
#include "play_state/score_manager.h"
#include "play_state/runner_fixture.h"

namespace {

using host::Json;
using Kestrane::PlayerController;

class RoadTest : public play_state_testing::RunnerTest {
 protected:
  Kestrane::RoadManager& Road(int length) {
    host::Entity& entity = engine->CreateEntity("RoadManager");
    // Inactive while its fields are filled in, so that the road starts up with its template and
    // length already set. The same pattern serves the character list in the picker test.
    entity.SetActive(false);
    auto& road = entity.AddComponent<Kestrane::RoadManager>();
    road.partOfRoad = &host::ContentStore::Current().LoadTemplate("templates/runner/segment.json");
    road.lenghtRoad = length;
    entity.SetActive(true);
    Step();
    return road;
  }
};

TEST_F(RoadTest, SegmentsStartTenApartAndTheFirstSixAreEmpty) {
  Manager({{"coinFrequency", 0.5}});
  Kestrane::RoadManager& road = Road(10);
  // An assertion that stops the test, because the loop below indexes ten segments.
  ASSERT_EQ(road.segments().size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const Kestrane::PartOfRoadManager* segment = road.segments()[static_cast<std::size_t>(i)].Get();
    EXPECT_FLOAT_EQ(segment->transform().position().z, -5.0f + 10.0f * static_cast<float>(i));
    EXPECT_EQ(segment->entity().name(), "partOfRoad_" + std::to_string(i));
    // Indices 0 to 5 are the empty ones, so segment 6 is the first with an item.
    EXPECT_EQ(segment->floor()->currentItem() != nullptr, i > 5) << "segment " << i;
  }
  // The last segment lies at -5 + 10 * 9 = 85, so the next free place is 10 further on.
  EXPECT_FLOAT_EQ(road.posBegin.z, 95.0f);
}

TEST_F(RoadTest, APassedSegmentMovesToTheFrontWithANewItemAndKeepsItsItemsForNextTime) {
  Manager();
  Kestrane::RoadManager& road = Road(10);
  Kestrane::PartOfRoadManager& first = *road.segments()[0].Get();
  // The segment lies at -5, so 15 is exactly 20 past it and 15.5 is the first value here that
  // counts as passed.
  EXPECT_FALSE(first.RecycleIfPassed(-5.0f + 20.0f));  // exactly 20 behind: stays
  EXPECT_TRUE(first.RecycleIfPassed(-5.0f + 20.5f));
  EXPECT_FLOAT_EQ(first.transform().position().z, 95.0f);
  // A recycled segment moves the free place on by 9.97, not by the 10 used when the road was first
  // laid.
  EXPECT_FLOAT_EQ(road.posBegin.z, 95.0f + 9.97f);
  host::Entity* item = first.floor()->currentItem();
  ASSERT_NE(item, nullptr);
  // The new item has to land where the segment is now, at 95, not at its old place.
  EXPECT_FLOAT_EQ(item->transform().position().z, 95.0f);

  // Round the tunnel again and again: each floor holds one copy per kind at most.
  const std::size_t before = engine->entities().size();
  for (int lap = 0; lap < 40; ++lap)
    for (const auto& segment : road.segments()) segment.Get()->RecycleIfPassed(road.posBegin.z + 100.0f);
  Step();
  // The bound allows 10 * 6 * 3 = 180 new entities. Creating a new item at each of the 400
  // recyclings would break it, so items must be reused.
  EXPECT_LE(engine->entities().size(), before + 10u * 6u * 3u);
  for (const auto& segment : road.segments()) {
    int shown = 0;
    // Unused items stay under the floor as inactive children. Apart from the floor's own Surface
    // and Stripe, exactly one child may be active.
    for (const host::Transform* child : segment.Get()->floor()->transform().children())
      shown += child->entity().activeSelf() && child->entity().name() != "Surface" && child->entity().name() != "Stripe";
    EXPECT_EQ(shown, 1);
  }
}

TEST_F(RoadTest, TheBendSwingsBetweenMinusAndPlusTwenty) {
  Kestrane::RoadManager& road = Road(1);
  float low = 0.0f, high = 0.0f;
  float now = 0.0f;
  // 4000 steps of 0.05 s make 200 s, time enough to reach both ends. The time is passed in by
  // hand, so no engine frames are needed.
  for (int step = 0; step < 4000; ++step) {
    now += 0.05f;
    road.StepBend(now, 0.05f);
    low = std::min(low, road.posX);
    high = std::max(high, road.posX);
  }
  EXPECT_LT(low, -19.9f);
  EXPECT_GT(high, 19.9f);
  // The bend may overshoot an end by up to 0.05 before it turns round.
  EXPECT_GE(low, -20.0f - 0.05f);
  EXPECT_LE(high, 20.0f + 0.05f);
}

TEST_F(RoadTest, AnEmptyObstacleListOrAMissingCoinPlacesNothing) {
  host::Entity& floor = engine->CreateEntity("Floor");
  auto& plane = floor.AddComponent<Kestrane::PlaneController>();
  // Neither obstacles nor a coin were configured, so both calls have nothing to choose from.
  // RemoveItem must also cope with there being no item.
  plane.CreateEnemy();
  plane.CreateItem();
  EXPECT_EQ(plane.currentItem(), nullptr);
  plane.RemoveItem();
}

// A character 1 wide in a tunnel 4 wide, as Start measures it.
class CharacterTest : public play_state_testing::RunnerTest {
 protected:
  PlayerController& Character(const std::string& name = "Runner") {
    host::Entity& entity = engine->CreateEntity(name);
    auto& player = entity.AddComponent<PlayerController>();
    Step();
    // Set after the step, because Start measures these sizes and would overwrite them. With 1 and
    // 4 the centre can move (4 - 1) / 2 = 1.5 to either side.
    player.sizeX = player.sizeY = 1.0f;
    player.sizeXRoad = player.sizeYRoad = 4.0f;
    return player;
  }
  Kestrane::InputManager& Input() { return engine->CreateEntity("Input").AddComponent<Kestrane::InputManager>(); }
  // An entity with a tag and a collider, for handing straight to the character's collision
  // methods. Each call makes a separate entity, so two calls count as two obstacles.
  host::BoxCollider& Tagged(const std::string& tag, const std::string& name = "Thing") {
    host::Entity& entity = engine->CreateEntity(name);
    entity.set_tag(tag);
    return entity.AddComponent<host::BoxCollider>();
  }
  Kestrane::ScoreManager& Scores() { return engine->CreateEntity("Score").AddComponent<Kestrane::ScoreManager>(); }
};

struct SteerCase {
  // A view is enough, because the names are string literals and live as long as the program.
  std::string_view name;
  float touchX;
  float expectedX;
};

class Steering : public CharacterTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, KeepsTheCharacterInsideTheTunnel) {
  Manager();
  Kestrane::InputManager& input = Input();
  PlayerController& player = Character();
  input.touchX = GetParam().touchX;
  // 300 frames are 5 s of steering, long enough to reach the wall and keep pushing against it. The
  // character must stop at 1.5, where its side touches the wall, and must not drift up or down.
  for (int frame = 0; frame < 300; ++frame) player.Run(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(player.transform().position().x, GetParam().expectedX);
  EXPECT_FLOAT_EQ(player.transform().position().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, Steering,
                         ::testing::Values(SteerCase{"FullRight", 1.0f, 1.5f}, SteerCase{"FullLeft", -1.0f, -1.5f},
                                           SteerCase{"Straight", 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, ADragOfTwiceTheSensitivityIsAFullDeflectionAndZeroSensitivityDividesNothing) {
  Kestrane::InputManager& input = Input();
  input.sensitivityX = 50.0f;
  // The first call presses at (100, 100) and gives later calls a position to measure from; the
  // next one moves 100 to the right, twice the sensitivity of 50.
  input.Drag(true, false, {100, 100, 0});
  input.Drag(false, false, {200, 100, 0});
  EXPECT_FLOAT_EQ(input.touchX, 1.0f);
  input.Drag(false, false, {200, 100, 0});  // no movement this frame
  EXPECT_FLOAT_EQ(input.touchX, 0.0f);
  input.sensitivityX = input.sensitivityY = 0.0f;
  // From (200, 100) to (190, 103) is -10 and +3. With a sensitivity of zero, even such small moves
  // count as full deflections in their direction.
  input.Drag(false, false, {190, 103, 0});
  EXPECT_FLOAT_EQ(input.touchX, -1.0f);
  EXPECT_FLOAT_EQ(input.touchY, 1.0f);
  // Releasing the pointer centres the steering, even though the last drag left it at full left.
  input.Drag(false, true, {190, 103, 0});
  EXPECT_FLOAT_EQ(input.touchX, 0.0f);
  input.Keys(1.0f, 0.0f);  // D or the right arrow held
  EXPECT_FLOAT_EQ(input.touchX, 1.0f);
  input.Keys(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(input.touchX, 0.0f);
}

TEST_F(CharacterTest, DistanceModesScoreEachUnitAndSpeedUpWithTheDistance) {
  Kestrane::GameManager& manager = Manager();  // Distance score and acceleration, speeds 3 .. 10, index 0.1
  Kestrane::ScoreManager& scores = Scores();
  PlayerController& player = Character();
  Play(manager);
  // Drives the character frame by frame until it reaches z. It relies on Run moving the character
  // forward; at speed zero the loop would not end.
  const auto runTo = [&](float z) {
    while (player.transform().position().z < z) player.Run(1.0f / 60.0f);
  };
  player.Run(0.0f);
  EXPECT_FLOAT_EQ(player.speed, 3.0f);
  runTo(50.0f);
  // Speed is 3 + 0.1 * 50 = 8. The last frame may overshoot by about 0.13 units, worth some 0.013
  // of speed, which the tolerance covers.
  EXPECT_NEAR(player.speed, 8.0f, 0.05f);
  runTo(70.0f);
  // A frame of no duration moves nothing but works out the speed again for the distance reached: 3
  // + 0.1 * 70 = 10, the maximum. At 100 it would be 13 and is held at 10.
  player.Run(0.0f);
  EXPECT_FLOAT_EQ(player.speed, 10.0f);
  runTo(100.0f);
  player.Run(0.0f);
  EXPECT_FLOAT_EQ(player.speed, 10.0f);
  // At full speed a frame covers 10 / 60 = 0.17 units, so an award can come up to 0.17 late and
  // the next is measured from there: 100 / 1.17 is a little over 85.
  EXPECT_GE(scores.Score(), 85);  // one award per unit, counted from where the last one was given
  EXPECT_LE(scores.Score(), 100);
}

TEST_F(CharacterTest, ObstacleModesCountEachObstacleOnceAndStayWithinTheSpeeds) {
  Kestrane::GameManager& manager =
      Manager({{"ScoreMode", "Obstacle"}, {"AccelMode", "Obstacle"}, {"accelIndex", 4.0}});
  Kestrane::ScoreManager& scores = Scores();
  PlayerController& player = Character();
  Play(manager);
  host::BoxCollider& first = Tagged("Enemy", "First");
  host::BoxCollider& second = Tagged("Enemy", "Second");
  player.OnTriggerEnter(first);
  player.OnTriggerEnter(first);  // a second collider of the same obstacle, or the same one again
  EXPECT_EQ(scores.Score(), 1);
  // The starting speed of 3 plus 4 for one obstacle. The repeated touch must add neither score nor
  // speed.
  EXPECT_FLOAT_EQ(player.speed, 7.0f);
  player.OnTriggerEnter(second);
  EXPECT_EQ(scores.Score(), 2);
  EXPECT_FLOAT_EQ(player.speed, 10.0f);  // 11 clamped
  // One second at speed 10 covers about ten units, which would add some ten points if distance
  // counted.
  for (int frame = 0; frame < 60; ++frame) player.Run(1.0f / 60.0f);
  EXPECT_EQ(scores.Score(), 2);  // distance scores nothing in this mode
}

TEST_F(CharacterTest, ACrashIsCountedOnceAndTheCharacterIsGoneSoonAfter) {
  Kestrane::GameManager& manager = Manager();
  PlayerController& player = Character();
  // Linked by hand, as no character manager runs in this test. The check further down expects this
  // link to be empty once the character is gone.
  manager.playerController = &player;
  Play(manager);
  int deaths = 0;
  const host::EventToken token = PlayerController::PlayerDied.Subscribe([&] { ++deaths; });
  host::BoxCollider& obstacle = Tagged("Enemy");
  host::Collision hit;
  hit.collider = &obstacle;
  player.OnCollisionEnter(hit);
  player.OnCollisionEnter(hit);  // the obstacle's other collider in the same step
  // Three ways to die, one event: two collisions and a direct call.
  player.Die();
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(player.crashed());
  // A reference that turns empty when the entity is destroyed; a plain pointer could not be tested
  // afterwards.
  host::Ref<host::Entity> character = &player.entity();
  StepSeconds(0.1f);
  EXPECT_FALSE(character);
  // The slot must be free again, or the next character could not take it.
  EXPECT_EQ(PlayerController::Instance(), nullptr);
  EXPECT_FALSE(manager.playerController);
  PlayerController& next = Character("Next");
  EXPECT_EQ(PlayerController::Instance(), &next);
  PlayerController::PlayerDied.Unsubscribe(token);
}

TEST_F(CharacterTest, ACoinPaysOnceWhateverTouchesIt) {
  Manager();
  auto& wallet = engine->CreateEntity("Coins").AddComponent<Kestrane::CoinManager>();
  PlayerController& player = Character();
  Step();
  host::BoxCollider& coin = Tagged("Gold", "Coin");
  // The rim is a child of the coin and carries no tag of its own, as with a pickup built from
  // several parts. Touching it after the coin must not pay a second time.
  host::Entity& part = engine->CreateEntity("Rim", &coin.transform());
  host::BoxCollider& rim = part.AddComponent<host::BoxCollider>();
  player.OnTriggerEnter(coin);
  player.OnTriggerEnter(rim);  // a collider of the same pickup
  player.OnTriggerEnter(coin);
  EXPECT_EQ(wallet.Coins(), 1);
  EXPECT_FALSE(coin.entity().activeSelf());

  host::BoxCollider& speedUp = Tagged("ItemSpeedUp", "SpeedUp");
  player.OnTriggerEnter(speedUp);
  player.OnTriggerEnter(speedUp);
  EXPECT_EQ(player.countItemSpeedUpTo, 1);
}

TEST_F(CharacterTest, ThePickerSellsALockedCharacterOnceAndCreatesTheChosenOne) {
  Kestrane::GameManager& manager = Manager();
  auto& wallet = engine->CreateEntity("Coins").AddComponent<Kestrane::CoinManager>();
  host::Entity& charactersEntity = engine->CreateEntity("Characters");
  charactersEntity.SetActive(false);
  auto& characters = charactersEntity.AddComponent<Kestrane::CharacterManager>();
  for (const char* path : {"templates/runner/ember.json", "templates/runner/frost.json"})
    characters.characters.emplace_back(&host::ContentStore::Current().LoadTemplate(path));
  charactersEntity.SetActive(true);
  host::Entity& pickerEntity = engine->CreateEntity("Picker");
  auto& price = engine->CreateEntity("Price", &pickerEntity.transform()).AddComponent<host::Text>();
  auto& picker = pickerEntity.AddComponent<Kestrane::CharacterScroller>();
  picker.priceText = &price;
  std::vector<int> changes;
  const host::EventToken token = Kestrane::CharacterScroller::ChangeCharacter.Subscribe([&](int i) { changes.push_back(i); });
  Step(2);
  ASSERT_TRUE(manager.playerController) << "the stored character is created before play";
  EXPECT_EQ(manager.playerController.Get()->entity().name(), "Ember");

  picker.Next();  // Frost, 25 coins
  EXPECT_EQ(price.text, "25 coins");
  wallet.AddCoins(20);
  EXPECT_FALSE(picker.SelectCurrent());
  // 20 coins do not cover the price of 25. The refusal must leave the wallet untouched.
  EXPECT_EQ(price.text, "Not enough coins");
  EXPECT_EQ(wallet.Coins(), 20);
  wallet.AddCoins(10);
  EXPECT_TRUE(picker.SelectCurrent());
  // 20 + 10 - 25 = 5.
  EXPECT_EQ(wallet.Coins(), 5);
  EXPECT_EQ(characters.CurrentCharacterIndex(), 1);
  EXPECT_EQ(changes, std::vector<int>{1});
  // The old character is replaced over the following frames, so the new one is looked up only
  // after stepping.
  Step(2);
  EXPECT_EQ(manager.playerController.Get()->entity().name(), "Frost");
  // Away from Frost and back, so that the picker has to look up again whether it is owned.
  picker.Previous();
  picker.Next();
  EXPECT_TRUE(picker.SelectCurrent()) << "bought once, free after";
  EXPECT_EQ(wallet.Coins(), 5);
  Kestrane::CharacterScroller::ChangeCharacter.Unsubscribe(token);
}

struct SwipeCase {
  std::string_view name;
  glm::vec2 swipe;
  Kestrane::Swipes expected;
};

class Swipe : public play_state_testing::RunnerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipe, ReadsTheDirectionOfALongEnoughDrag) {
  auto& swipes = engine->CreateEntity("Swipes").AddComponent<Kestrane::SwipeManager>();
  // The three calls play press, hold and release. The direction is reported while the pointer is
  // still down and goes back to None on release.
  swipes.Detect(true, true, false, {500, 500});
  swipes.Detect(false, true, false, glm::vec2(500, 500) + GetParam().swipe);
  EXPECT_EQ(swipes.direction, GetParam().expected);
  swipes.Detect(false, false, true, glm::vec2(500, 500) + GetParam().swipe);
  EXPECT_EQ(swipes.direction, Kestrane::Swipes::None);
}

using Kestrane::Swipes;
INSTANTIATE_TEST_SUITE_P(Table, Swipe,
                         ::testing::Values(SwipeCase{"TooShort", {150, 0}, Swipes::None},
                                           SwipeCase{"Right", {300, 10}, Swipes::Right},
                                           SwipeCase{"Left", {-300, 10}, Swipes::Left},
                                           SwipeCase{"Up", {0, 300}, Swipes::Up},
                                           SwipeCase{"Down", {5, -300}, Swipes::Down},
                                           SwipeCase{"TopRight", {250, 250}, Swipes::TopRight},
                                           SwipeCase{"BottomLeft", {-250, -250}, Swipes::BottomLeft}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
