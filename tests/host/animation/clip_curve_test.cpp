// Clip curves: easing, sampling into entities and widgets, the clocks clips run on, clip assets
// loaded strictly, and animator states that play a clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/animation/animation.h"
#include "host/animation/animation_clip_data.h"
#include "host/animation/animation_curve.h"
#include "host/animation/animator.h"
#include "host/animation/register_animation_types.h"
#include "host/content/content_store.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/ui/canvas_group.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/register_ui_types.h"
#include "support/content_folder.h"

namespace {

using host::Ease;

// ---- Easing ---------------------------------------------------------------------------------

struct EaseCase {
  const char* name;
  Ease ease;
  // Two samples are needed to tell the eases apart: Linear, EaseInOut and Cubic all give 0.5 at
  // the half, and EaseIn and Cubic both give 0.0625 at the quarter.
  float atQuarter, atHalf;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

// Step is the extreme row: it stays at 0 for both inner samples and still has to reach 1 at the
// very end.
TEST_P(EaseTable, StartsAtZeroEndsAtOneAndPassesItsMiddle) {
  const EaseCase& c = GetParam();
  EXPECT_FLOAT_EQ(host::ApplyEase(c.ease, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(host::ApplyEase(c.ease, 1.0f), 1.0f);
  EXPECT_NEAR(host::ApplyEase(c.ease, 0.25f), c.atQuarter, 1e-6f);
  EXPECT_NEAR(host::ApplyEase(c.ease, 0.5f), c.atHalf, 1e-6f);
  EXPECT_FLOAT_EQ(host::ApplyEase(c.ease, -1.0f), 0.0f) << "outside the segment it is clamped";
  EXPECT_FLOAT_EQ(host::ApplyEase(c.ease, 2.0f), 1.0f);
}

// The numbers follow from simple formulas. EaseIn is t², so 0.25 gives 0.0625. EaseOut is 1 - (1 -
// t)², so 0.25 gives 1 - 0.5625 = 0.4375. EaseInOut is 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 =
// 0.15625. Cubic is 4t³ in its first half, so 0.25 gives 0.0625.
INSTANTIATE_TEST_SUITE_P(Table, EaseTable,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.25f, 0.5f},
                                           EaseCase{"EaseIn", Ease::EaseIn, 0.0625f, 0.25f},
                                           EaseCase{"EaseOut", Ease::EaseOut, 0.4375f, 0.75f},
                                           EaseCase{"EaseInOut", Ease::EaseInOut, 0.15625f, 0.5f},
                                           EaseCase{"Cubic", Ease::Cubic, 0.0625f, 0.5f},
                                           EaseCase{"Step", Ease::Step, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationCurve, HoldsItsEndsAndEasesEachSegmentByItsStartKey) {
  // The ease of a key shapes the segment that starts at it: Linear runs from 1 s to 2 s and Step
  // from 2 s to 4 s. The last key starts no segment, so its ease has no effect.
  const host::AnimationCurve curve({{1.0f, 10.0f, Ease::Linear}, {2.0f, 20.0f, Ease::Step}, {4.0f, 0.0f, Ease::Linear}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 10.0f) << "before the first key";
  // Halfway between the keys at 1 s and 2 s, so halfway from 10 to 20.
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 15.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(3.9f), 20.0f) << "a step segment holds its start";
  EXPECT_FLOAT_EQ(curve.Evaluate(4.0f), 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), 0.0f) << "after the last key";
  // A curve without keys gives 0 rather than failing.
  EXPECT_FLOAT_EQ(host::AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(host::AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
}

// ---- Clips on entities and widgets ------------------------------------------------------------

host::ClipKey Key(float time, std::vector<float> value, Ease ease = Ease::Linear) { return {time, std::move(value), ease}; }

// MakeData makes a clip and MakePanel an entity hierarchy that fits its paths. The tests play the
// clip, step frames of a chosen length and compare the widgets with values worked out from the
// elapsed time.
class ClipCurveTest : public testing_support::EngineTest {
 protected:
  ClipCurveTest() {
    // gtest constructs the fixture anew for each test, so these registrations run repeatedly on
    // the global registry and have to tolerate that.
    host::RegisterUiTypes(host::TypeRegistry::Global());
    host::RegisterAnimationTypes(host::TypeRegistry::Global());
    host::Time::set_timeScale(1.0f);
  }
  // The time scale is static, so a test that sets it to zero would otherwise freeze scaled time
  // for whatever runs next.
  ~ClipCurveTest() override { host::Time::set_timeScale(1.0f); }

  // A 1 s clip: the root slides its anchored position from (0, 0) to (100, 0), its group fades in,
  // and the child "Badge" goes from red to blue and turns a quarter.
  host::AnimationClipData& MakeData(host::WrapMode wrap = host::WrapMode::Once, bool unscaled = false) {
    // Each clip sits behind its own unique_ptr, so the returned reference stays valid when a later
    // call makes the vector grow.
    auto& data = *m_Data.emplace_back(std::make_unique<host::AnimationClipData>());
    // With a length of 1 s and linear keys, the elapsed seconds are also the fraction of the way
    // through: 0.25 s puts the slide at 25 and the alpha at 0.25.
    data.length = 1.0f;
    data.wrapMode = wrap;
    data.unscaledTime = unscaled;
    // An empty path means the entity that holds the Animation. Each property takes its own count
    // of numbers: two for the position, one for alpha, four for a colour and three for a rotation.
    // The order matters, because a test below changes the two Badge curves by index.
    data.curves = {
        {"", host::AnimatedProperty::AnchoredPosition, {Key(0.0f, {0, 0}), Key(1.0f, {100, 0})}},
        {"", host::AnimatedProperty::Alpha, {Key(0.0f, {0}), Key(1.0f, {1})}},
        {"Badge", host::AnimatedProperty::Color, {Key(0.0f, {1, 0, 0, 1}), Key(1.0f, {0, 0, 1, 1})}},
        {"Badge", host::AnimatedProperty::Rotation, {Key(0.0f, {0, 0, 0}), Key(1.0f, {0, 90, 0})}},
    };
    data.events = {{.time = 1.0f, .functionName = "Done", .stringParameter = {}, .floatParameter = 0.0f, .intParameter = 0}};
    return data;
  }

  // Each call points rect, group and image at the new panel. A test with two panels has to keep
  // the first rect before it makes the second.
  host::Animation& MakePanel(host::AnimationClipData& data) {
    host::Entity& panel = engine->CreateEntity("Panel");
    rect = &panel.AddComponent<host::RectTransform>();
    group = &panel.AddComponent<host::CanvasGroup>();
    host::Entity& badge = engine->CreateEntity("Badge");
    badge.transform().SetParent(&panel.transform(), false);
    badge.AddComponent<host::RectTransform>();
    image = &badge.AddComponent<host::Image>();
    auto& animation = panel.AddComponent<host::Animation>();
    host::AnimationClip clip;
    clip.name = "Show";
    // Only the name and the data are set here. The length, the wrap mode and the clock come from
    // the data when the clip is added.
    clip.data = &data;
    animation.AddClip(clip);
    return animation;
  }

  // Owns the clip data; the animations and animator states hold plain pointers to it.
  std::vector<std::unique_ptr<host::AnimationClipData>> m_Data;
  host::RectTransform* rect = nullptr;
  host::CanvasGroup* group = nullptr;
  host::Image* image = nullptr;
};

TEST_F(ClipCurveTest, PlayingWritesTheFirstPoseAtOnceThenEveryFrameUntilTheEnd) {
  host::Animation& animation = MakePanel(MakeData());
  ASSERT_TRUE(animation.Play("Show"));
  // No frame has run since Play, so Play itself must have written this pose.
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f) << "the first pose shows in the frame that plays the clip";
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  // A quarter of the way: red falls from 1 to 0.75 while blue rises to 0.25, and the turn is 90 ×
  // 0.25 = 22.5 degrees.
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 25.0f);
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
  EXPECT_FLOAT_EQ(image->color.r, 0.75f);
  EXPECT_FLOAT_EQ(image->color.b, 0.25f);
  EXPECT_NEAR(image->transform().localEulerAngles().y, 22.5f, 1e-3f);
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 75.0f);
  // This brings the total to 1.25 s, past the 1 s end. The pose stops at the last key instead of
  // running on to 125.
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.0f) << "a frame past the end writes the last pose";
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_FALSE(animation.isPlaying());
  // Moved by hand to a value the clip wouldn't give at its end, so any further write by the clip
  // would show.
  rect->set_anchoredPosition({5, 5});
  Step(2, 0.25f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 5.0f) << "a stopped clip writes nothing more";
}

// Both panels play the same 1 s slide. After two frames of 0.25 s the unscaled one is halfway, at
// 50, while the scaled one has received no time and stays at 0.
TEST_F(ClipCurveTest, AnUnscaledClipMovesWhileTheTimeScaleIsZeroAndAScaledOneWaits) {
  host::Animation& menu = MakePanel(MakeData(host::WrapMode::Once, true));
  // Kept now, because the next MakePanel points rect at the second panel.
  host::RectTransform* menuRect = rect;
  host::Animation& world = MakePanel(MakeData(host::WrapMode::Once, false));
  menu.Play("Show");
  world.Play("Show");
  host::Time::set_timeScale(0.0f);
  Step(2, 0.25f);
  EXPECT_FLOAT_EQ(menuRect->anchoredPosition().x, 50.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f);
}

// At 1.25 s the loop is 0.25 s into its second run, so x is 25, while the ping-pong clip is 0.25 s
// into its way back, so x is 75. A full ping-pong cycle takes 2 s, so at 2.25 s it moves forwards
// again and is at 25.
TEST_F(ClipCurveTest, ALoopingClipStartsAgainAndAPingPongClipComesBack) {
  host::Animation& looping = MakePanel(MakeData(host::WrapMode::Loop));
  host::RectTransform* loopRect = rect;
  host::Animation& pingPong = MakePanel(MakeData(host::WrapMode::PingPong));
  looping.Play("Show");
  pingPong.Play("Show");
  Step(5, 0.25f);  // 1.25 s
  EXPECT_FLOAT_EQ(loopRect->anchoredPosition().x, 25.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 75.0f) << "on its way back";
  EXPECT_TRUE(looping.isPlaying());
  Step(4, 0.25f);  // 2.25 s
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 25.0f) << "forwards again";
}

TEST_F(ClipCurveTest, APathThatNamesNothingIsLoggedWhenTheClipStartsAndTheOtherCurvesStillPlay) {
  host::AnimationClipData& data = MakeData();
  // Entries 2 and 3 are the colour and rotation curves. The two curves on the root keep their
  // empty path and must still play.
  data.curves[2].path = "Missing";
  data.curves[3].path = "Missing";
  host::Animation& animation = MakePanel(data);
  animation.Play("Show");
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50.0f);
  const std::vector<std::string> lines = log.texts(host::LogLevel::Warning);
  // A frame has run since the start, so a count of one also shows that the warning isn't repeated
  // while the clip plays. Only the colour curve's line is counted.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Animation on \"Panel\": no child \"Missing\" for its color curve"), 1);
}

// The state and its clip disagree on purpose: the state says 5 s without looping, the clip says 1
// s with looping. The clip must win on both.
TEST_F(ClipCurveTest, AnAnimatorStatePlaysItsClipAndTakesItsLength) {
  host::AnimationClipData& data = MakeData(host::WrapMode::Loop);
  host::Entity& panel = engine->CreateEntity("Panel");
  rect = &panel.AddComponent<host::RectTransform>();
  panel.AddComponent<host::CanvasGroup>();
  host::Entity& badge = engine->CreateEntity("Badge");
  badge.transform().SetParent(&panel.transform(), false);
  badge.AddComponent<host::Image>();
  // Inactive until the animator has its states and transitions, so it starts with the complete
  // set.
  panel.SetActive(false);
  auto& animator = panel.AddComponent<host::Animator>();
  animator.states = {{.name = "Idle", .length = 1.0f, .loop = false, .next = {}, .clip = {}},
                     {.name = "Point", .length = 5.0f, .loop = false, .next = {}, .clip = &data}};
  // With no source state named, the transition applies from "Idle" as well, once AniIndex equals
  // 2.
  animator.transitions = {{.from = {}, .to = "Point", .parameter = "AniIndex", .mode = host::AnimatorConditionMode::Equals,
                           .value = 2.0f}};
  panel.SetActive(true);
  animator.SetInteger("AniIndex", 2);
  Step(1, 0.25f);  // enters "Point" at its first pose
  EXPECT_EQ(animator.currentStateName(), "Point");
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f);
  // The frame that entered the state didn't advance the clip, so only this 0.5 s counts and x is
  // 50.
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50.0f);
  const host::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo();
  EXPECT_FLOAT_EQ(info.length, 1.0f) << "the clip's length";
  EXPECT_TRUE(info.loop) << "the clip loops";
  // The clip time is now 0.5 + 0.75 = 1.25 s, which wraps to 0.25 s and puts x at 25. With the
  // state's own 5 s and no loop it wouldn't have wrapped.
  Step(1, 0.75f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 25.0f);
}

// ---- Clip assets ------------------------------------------------------------------------------

class Marks : public host::Behaviour {
 public:
  // Clip events reach this by its registered name and pass their string parameter, so the list
  // records which events fired and in what order.
  void Mark(std::string what) { marks.push_back(std::move(what)); }
  std::vector<std::string> marks;
};

class ClipAssetTest : public testing_support::ContentFolderTest {
 protected:
  ClipAssetTest() {
    host::TypeRegistry& registry = host::TypeRegistry::Global();
    host::RegisterAnimationTypes(registry);
    // The function's address serves as the key, so constructing the fixture again for the next
    // test doesn't register Marks a second time.
    registry.EnsureRegistered(reinterpret_cast<const void*>(&ClipAssetTest::RegisterMarks), &ClipAssetTest::RegisterMarks);
  }
  static void RegisterMarks(host::TypeRegistry& r) {
    // The name given here is the one that events must use as their functionName.
    r.Type<Marks>("Tests.ClipMarks").Base<host::Behaviour>().Method("Mark", &Marks::Mark);
  }
};

// The message is a part of the expected error, not the whole of it. For an unknown name it is just
// the offending word.
struct BadClip {
  const char* name;
  const char* json;
  const char* message;
};

class ClipAssetErrors : public ClipAssetTest, public ::testing::WithParamInterface<BadClip> {};

// Load returns the error text, which is empty on success. The file is written as assets/clip.json,
// but the error has to name it with the data folder in front.
TEST_P(ClipAssetErrors, NameTheFileAndTheField) {
  Write("assets/clip.json", GetParam().json);
  const std::string message = Load("assets/clip.json");
  EXPECT_NE(message.find("data/assets/clip.json"), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClipAssetErrors,
    ::testing::Values(
        BadClip{"WrongValueSize",
                R"({"type": "AnimationClipData", "curves": [{"property": "anchoredPosition", "keys": [{"time": 0, "value": [1, 2, 3]}]}]})",
                "field \"curves[0].keys[0].value\": anchoredPosition takes 2 numbers, found 3"},
        BadClip{"KeysOutOfOrder",
                R"({"type": "AnimationClipData", "curves": [{"property": "alpha", "keys": [{"time": 0.5, "value": [1]}, {"time": 0.2, "value": [0]}]}]})",
                "field \"curves[0].keys[1].time\": keys must be in time order"},
        BadClip{"KeyPastTheEnd",
                R"({"type": "AnimationClipData", "length": 0.5, "curves": [{"property": "alpha", "keys": [{"time": 2, "value": [1]}]}]})",
                "field \"curves[0].keys[0].time\": 2 lies outside the clip"},
        BadClip{"NoKeys", R"({"type": "AnimationClipData", "curves": [{"property": "scale", "keys": []}]})",
                "field \"curves[0].keys\": a curve needs at least one key"},
        BadClip{"UnknownProperty", R"({"type": "AnimationClipData", "curves": [{"property": "wobble", "keys": []}]})",
                "wobble"},
        BadClip{"UnknownEase",
                R"({"type": "AnimationClipData", "curves": [{"property": "alpha", "keys": [{"time": 0, "value": [1], "ease": "Bouncy"}]}]})",
                "Bouncy"}),
    [](const auto& info) { return std::string(info.param.name); });

// The entity's clip brings an event of its own, and the asset brings another. Both must fire, so
// adding the clip joins the two lists instead of replacing one with the other.
TEST_F(ClipAssetTest, AClipNamingAnAssetTakesItsLengthClockCurvesAndEvents) {
  Write("assets/clip.json", R"({"type": "AnimationClipData", "length": 0.5, "wrapMode": "Loop", "unscaledTime": true,
    "events": [{"time": 0.5, "functionName": "Mark", "stringParameter": "end"}],
    "curves": [{"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 2]}]}]})");
  ASSERT_EQ(Load("assets/clip.json"), "");
  host::Entity& entity = engine->CreateEntity("Thing");
  auto& marks = entity.AddComponent<Marks>();
  auto& animation = entity.AddComponent<host::Animation>();
  host::AnimationClip clip;
  clip.name = "Grow";
  clip.data = &host::ContentStore::Current().LoadAsset<host::AnimationClipData>("assets/clip.json");
  clip.events = {{.time = 0.1f, .functionName = "Mark", .stringParameter = "early", .floatParameter = 0.0f, .intParameter = 0}};
  animation.AddClip(clip);
  // The checks read the clip stored in the animation, since that is where the asset's values have
  // to arrive. The reference stays valid because no further clip is added.
  const host::AnimationClip& added = animation.clips[0];
  EXPECT_FLOAT_EQ(added.length, 0.5f);
  EXPECT_EQ(added.wrapMode, host::WrapMode::Loop);
  EXPECT_TRUE(added.unscaledTime);
  animation.Play("Grow");
  // Half of the 0.5 s clip, so the scale is halfway from 1 to 2. This frame also passes 0.1 s,
  // where "early" is due.
  Step(1, 0.25f);
  EXPECT_FLOAT_EQ(entity.transform().localScale().x, 1.5f);
  // The total is now exactly 0.5 s, the point where the clip both ends and loops. The event placed
  // on that very moment must fire once and must not get lost in the wrap.
  Step(1, 0.25f);
  EXPECT_EQ(marks.marks, (std::vector<std::string>{"early", "end"})) << "each once, at its time";
  // Another 0.5 s is one more full cycle, so both events come again in the same order.
  Step(2, 0.25f);
  EXPECT_EQ(marks.marks, (std::vector<std::string>{"early", "end", "early", "end"})) << "and again every cycle";
}

}  // namespace
