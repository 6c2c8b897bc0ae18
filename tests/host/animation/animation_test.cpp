// Legacy clips: playing by name, normalised time, and animation events at their times.
#include <gtest/gtest.h>

#include "host/animation/animation.h"
#include "host/animation/register_animation_types.h"
#include "host/content/content_store.h"
#include "host/core/time.h"
#include "support/engine_fixture.h"

namespace {

// Receives the clips' events, as a panel's behaviour would.
class PanelEvents : public host::Behaviour {
 public:
  // Stores the arrival time instead of a count, so a test can check when the event came as well as
  // how often.
  void ShowEnd() { ends.push_back(host::Time::time()); }
  void Mark(std::string what) { marks.push_back(std::move(what)); }
  std::vector<float> ends;
  std::vector<std::string> marks;
};

// Four steps make exactly 0.5 s. A step such as 0.1 would accumulate rounding errors and could
// move an event to a neighbouring frame.
constexpr float k_Step = 0.125f;  // exact in binary, so event times fall on known frames

// The argument can stay empty for receivers without a parameter, such as ShowEnd.
host::AnimationEvent Event(float time, std::string function, std::string argument = {}) {
  host::AnimationEvent event;
  event.time = time;
  event.functionName = std::move(function);
  event.stringParameter = std::move(argument);
  return event;
}

host::AnimationClip Clip(std::string name, float length, host::WrapMode wrap = host::WrapMode::Once,
                         std::vector<host::AnimationEvent> events = {}) {
  host::AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.wrapMode = wrap;
  clip.events = std::move(events);
  return clip;
}

class AnimationTest : public testing_support::EngineTest {
 protected:
  AnimationTest() {
    host::RegisterAnimationTypes(host::TypeRegistry::Global());
    // The fixture is built anew for each test while the registry is global, so registration goes
    // through EnsureRegistered, with the function's own address as the key.
    host::TypeRegistry::Global().EnsureRegistered(reinterpret_cast<const void*>(&AnimationTest::RegisterPanel),
                                                  &AnimationTest::RegisterPanel);
  }
  static void RegisterPanel(host::TypeRegistry& r) {
    // The method names registered here are the strings that the clips' events use as functionName;
    // the two must match for an event to find its receiver.
    r.Type<PanelEvents>("Tests.PanelEvents")
        .Base<host::Behaviour>()
        .Method("ShowEnd", &PanelEvents::ShowEnd)
        .Method("Mark", &PanelEvents::Mark);
  }

  // A panel with a 0.5 s "Show" clip that reports its end, and a "Hide" clip.
  host::Animation& MakePanel(host::WrapMode wrap = host::WrapMode::Once) {
    host::Entity& panel = engine->CreateEntity("Panel");
    // Every call redirects events to the new panel's recorder, so after a second MakePanel the
    // assertions no longer see the first panel.
    events = &panel.AddComponent<PanelEvents>();
    auto& animation = panel.AddComponent<host::Animation>();
    // The events are listed out of time order (0.5, 0, 0.25), yet the tests expect them to fire by
    // time.
    animation.AddClip(Clip("Show", 0.5f, wrap,
                           {Event(0.5f, "ShowEnd"), Event(0.0f, "Mark", "start"), Event(0.25f, "Mark", "middle")}));
    animation.AddClip(Clip("Hide", 0.25f));
    return animation;
  }

  PanelEvents* events = nullptr;
};

TEST_F(AnimationTest, EventsFireInTheFrameThatReachesTheirTimeAndTheClipThenStops) {
  host::Animation& animation = MakePanel();
  ASSERT_TRUE(animation.Play("Show"));
  EXPECT_FLOAT_EQ(animation["Show"]->normalizedTime(), 0.0f);
  Step(1, k_Step);
  EXPECT_EQ(events->marks, (std::vector<std::string>{"start"})) << "an event at 0 fires in the first frame";
  Step(1, k_Step);
  EXPECT_EQ(events->marks, (std::vector<std::string>{"start", "middle"}));
  // The clip is now at 0.375 s, one step short of its end, so it must still be playing and silent.
  Step(1, k_Step);
  EXPECT_TRUE(events->ends.empty());
  EXPECT_TRUE(animation.IsPlaying("Show"));
  Step(1, k_Step);
  ASSERT_EQ(events->ends.size(), 1u) << "the end event fires when the clip's length has passed";
  EXPECT_FLOAT_EQ(events->ends[0], 4 * k_Step);
  EXPECT_FALSE(animation.isPlaying()) << "a Once clip stops at its end";
  // A whole second more must not fire the end event again once the clip has stopped.
  Step(8, k_Step);
  EXPECT_EQ(events->ends.size(), 1u);
}

TEST_F(AnimationTest, LoopingClipsFireEveryCycleAndClampedClipsHoldTheirEnd) {
  host::Animation& looping = MakePanel(host::WrapMode::Loop);
  looping.Play("Show");
  // The end event at 0.5 s coincides with the wrap to the next cycle, and it must be neither lost
  // nor doubled there: 12 * 0.125 = 1.5 s gives three ends.
  Step(12, k_Step);  // three cycles of 0.5 s
  EXPECT_EQ(events->ends.size(), 3u);
  EXPECT_TRUE(looping.isPlaying());

  // events now points to this second panel, so the count below starts from zero and leaves out the
  // looping panel, which is still running.
  host::Animation& clamped = MakePanel(host::WrapMode::ClampForever);
  clamped.Play("Show");
  Step(12, k_Step);
  // The same 1.5 s pass, but a clamped clip reaches its end only once and then stays there while
  // still counting as playing.
  EXPECT_EQ(events->ends.size(), 1u);
  EXPECT_TRUE(clamped.isPlaying());
  EXPECT_FLOAT_EQ(clamped["Show"]->normalizedTime(), 1.0f);
}

TEST_F(AnimationTest, JumpingToTheEndSkipsTheEventsInBetween) {
  host::Animation& animation = MakePanel();
  animation.Play("Show");
  // Even the event that sits exactly on the end at 0.5 s is skipped; the clip only finishes.
  animation["Show"]->set_normalizedTime(1.0f);
  EXPECT_FLOAT_EQ(animation["Show"]->normalizedTime(), 1.0f);
  Step(2, k_Step);
  EXPECT_TRUE(events->ends.empty());
  EXPECT_TRUE(events->marks.empty());
  EXPECT_FALSE(animation.isPlaying());
}

TEST_F(AnimationTest, PlayingAClipStopsTheOthersAndAPlayingClipCarriesOn) {
  host::Animation& animation = MakePanel();
  animation.Play("Show");
  Step(2, k_Step);
  animation.Play("Show");  // already playing: not restarted
  // A restart would have put the time back to 0 instead of leaving it at 0.25 s.
  EXPECT_FLOAT_EQ(animation["Show"]->time(), 2 * k_Step);
  animation.Play("Hide");
  EXPECT_FALSE(animation.IsPlaying("Show"));
  EXPECT_TRUE(animation.IsPlaying("Hide"));
  EXPECT_FALSE(animation.Play("Spin"));
  EXPECT_TRUE(log.Contains("Animation \"Panel\": no clip named \"Spin\""));
  // Show, Show, Hide and Spin: the ignored repeat and the failed call are recorded too, the latter
  // with clip index -1.
  ASSERT_EQ(animation.calls().size(), 4u);
  EXPECT_EQ(animation.calls()[3].clip, -1);

  // With a length of 0, time divided by length has no usable value, so the result is fixed at 1.
  animation.AddClip(Clip("Pop", 0.0f));
  animation.Play("Pop");
  EXPECT_FLOAT_EQ(animation["Pop"]->normalizedTime(), 1.0f) << "a clip of length 0 is at its end at once";
}

TEST_F(AnimationTest, ClipsAndEventsComeFromDataAndAnEventNobodyAnswersIsReportedOnce) {
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(R"([
      {"name": "Menu", "components": [{"type": "Animation", "clip": "Intro", "playAutomatically": true,
        "clips": [{"name": "Intro", "length": 0.25, "wrapMode": "Loop",
                   "events": [{"time": 0.125, "functionName": "Nobody"}]}]}]}])"),
                                                                            "menu.json");
  // Staged entities are not yet part of the engine. Adopting them into the active scene is what
  // lets the clip start and advance with Step.
  engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
  auto* animation = staged.roots[0]->GetComponent<host::Animation>();
  ASSERT_NE(animation, nullptr);
  EXPECT_TRUE(animation->IsPlaying("Intro")) << "plays automatically when enabled";
  // One second covers four cycles of 0.25 s, so the event comes due four times but may leave only
  // one warning. The exact comparison also rules out other warnings.
  Step(8, k_Step);
  EXPECT_EQ(log.texts(host::LogLevel::Warning),
            (std::vector<std::string>{"Animation \"Menu\": event \"Nobody\" of clip \"Intro\" has no receiver"}));
}

}  // namespace
