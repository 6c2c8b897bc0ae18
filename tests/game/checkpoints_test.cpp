/*
 * Steps a test engine frame by frame and compares HUD labels, counters and raised events with
 * expected values. The monitor tests fill two runtime sets with entities, build a ThingMonitor
 * over them and let game time run in tenths of a second. The sets have to be filled before the
 * monitor is created, because creating it already runs a frame, and a monitor that finds no
 * checkpoints reports them all dead at once. The timed-window tests swap the application clock for
 * a variable they push forward by hand, so minutes pass without waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/checkpoints/runtime_sets.h"
#include "game/checkpoints/star.h"
#include "game/checkpoints/thing.h"
#include "game/checkpoints/thing_monitor.h"
#include "game/checkpoints/timed_events.h"
#include "host/platform/application.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "support/engine_fixture.h"

namespace {

// Ten frames make one game second; Pass divides by this to turn seconds into a frame count.
constexpr float k_Step = 0.1f;

// A HUD monitor over two sets made in code, with its labels and events counted.
class ThingMonitorTest : public testing_support::EngineTest {
 protected:
  // The entity is inactive while the component is added, so RuntimeSet is already assigned when
  // SetActive(true) enables the Thing and it joins the set.
  Thing& AddThing() {
    host::Entity& entity = engine->CreateEntity("Checkpoint");
    entity.SetActive(false);
    Thing& thing = entity.AddComponent<Thing>();
    thing.RuntimeSet = things.get();
    entity.SetActive(true);
    return thing;
  }
  Star& AddStar() {
    host::Entity& entity = engine->CreateEntity("Star");
    entity.SetActive(false);
    Star& star = entity.AddComponent<Star>();
    star.RuntimeSet = stars.get();
    entity.SetActive(true);
    return star;
  }
  // Everything is wired while the HUD is inactive, listeners included, so events raised in the
  // very first frame are counted too. The monitor comes back with one frame, 0.1 s, already
  // played.
  ThingMonitor& CreateMonitor(int levelTime) {
    host::Entity& hud = engine->CreateEntity("HUD");
    hud.SetActive(false);
    ThingMonitor& monitor = hud.AddComponent<ThingMonitor>();
    monitor.Set = things.get();
    monitor.StarSet = stars.get();
    monitor.levelTime = levelTime;
    monitor.CheckpointsText = &engine->CreateEntity("Checkpoints").AddComponent<host::Text>();
    monitor.StarsText = &engine->CreateEntity("Stars").AddComponent<host::Text>();
    monitor.TimeText = &engine->CreateEntity("Time").AddComponent<host::Text>();
    monitor.AllDead.AddListener([this] { ++allDead; });
    monitor.timeCompleted.AddListener([this] { ++timeCompleted; });
    hud.SetActive(true);
    Step(1, k_Step);  // Start schedules the first second
    return monitor;
  }
  // Steps whole frames until `seconds` of game time have surely passed.
  void Pass(float seconds) { Step(static_cast<int>(seconds / k_Step + 0.5f) + 1, k_Step); }
  static std::string Label(const host::Ref<host::Text>& text) { return text.Get()->text; }

  // The fixture owns both sets and hands the components plain pointers; a new fixture per test
  // means the sets start empty.
  std::unique_ptr<ThingRuntimeSet> things = std::make_unique<ThingRuntimeSet>();
  std::unique_ptr<StarsRuntimeSet> stars = std::make_unique<StarsRuntimeSet>();
  int allDead = 0;
  int timeCompleted = 0;
};

// levelTime is in seconds. The expected label ends in a space, which is part of the monitor's
// format.
struct CountdownCase {
  std::string name;
  int levelTime;
  std::string afterOneSecond;
};

// Uses WithParamInterface because the fixture already derives from the gtest Test class through
// EngineTest; TestWithParam would bring in a second one.
class ThingMonitorCountdown : public ThingMonitorTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(ThingMonitorCountdown, ShowsMinutesAndSecondsLeft) {
  // One checkpoint stays in play, otherwise the monitor would report all dead before the countdown
  // could run out.
  AddThing();
  ThingMonitor& monitor = CreateMonitor(GetParam().levelTime);
  // Pass(1.0f) plays int(10 + 0.5) + 1 = 11 frames; with the frame from CreateMonitor that is 1.2
  // s, past the first second but well short of the next.
  Pass(1.0f);
  EXPECT_EQ(monitor.totalSeconds, 1);
  EXPECT_EQ(Label(monitor.TimeText), GetParam().afterOneSecond);
  // The rest of the level: for 60 seconds this is 59 s, or 591 frames, so 603 frames (60.3 s) have
  // run in total and the label has reached zero.
  Pass(static_cast<float>(GetParam().levelTime - 1));
  EXPECT_EQ(Label(monitor.TimeText), "0m 0s ");
  EXPECT_TRUE(monitor.gameOver);
}

INSTANTIATE_TEST_SUITE_P(Table, ThingMonitorCountdown,
                         ::testing::Values(CountdownCase{"SixtySeconds", 60, "0m 59s "},
                                           CountdownCase{"NinetySeconds", 90, "1m 29s "}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ThingMonitorTest, TimeRunningOutWithCheckpointsLeftIsReportedOnceAndStops) {
  AddThing();
  AddThing();
  ThingMonitor& monitor = CreateMonitor(3);
  Pass(3.0f);
  EXPECT_EQ(timeCompleted, 1);
  // Five seconds beyond the end: neither the event count nor totalSeconds may grow, so
  // totalSeconds, which counts upwards, stays at the level time of 3.
  Pass(5.0f);
  EXPECT_EQ(timeCompleted, 1);
  EXPECT_EQ(monitor.totalSeconds, 3);
  EXPECT_EQ(allDead, 0);
}

TEST_F(ThingMonitorTest, ClearingTheLastCheckpointRaisesAllDeadOnceAndTheTimeoutNothing) {
  Thing& first = AddThing();
  Thing& second = AddThing();
  ThingMonitor& monitor = CreateMonitor(3);
  EXPECT_EQ(Label(monitor.CheckpointsText), "2");
  // The two checkpoints leave play in different ways, one deactivated and one destroyed, and both
  // have to lower the count.
  first.entity().SetActive(false);
  Step(1, k_Step);
  EXPECT_EQ(Label(monitor.CheckpointsText), "1");
  host::Destroy(&second.entity());
  Step(2, k_Step);
  EXPECT_EQ(Label(monitor.CheckpointsText), "0");
  // Carries the clock past the 3 second limit, where a monitor still counting would raise
  // timeCompleted.
  Pass(4.0f);
  EXPECT_EQ(allDead, 1);
  EXPECT_EQ(timeCompleted, 0);
}

TEST_F(ThingMonitorTest, ALevelWithoutCheckpointsIsAllDeadInItsFirstFrame) {
  // The single frame inside CreateMonitor is enough; the test steps no further.
  CreateMonitor(60);
  EXPECT_EQ(allDead, 1);
}

TEST_F(ThingMonitorTest, WhilePausedTheCountdownStands) {
  AddThing();
  ThingMonitor& monitor = CreateMonitor(60);
  Pass(1.0f);
  monitor.Pause();
  Pass(5.0f);
  EXPECT_EQ(monitor.totalSeconds, 1);
  EXPECT_EQ(Label(monitor.TimeText), "0m 59s ");
  // Pause is a toggle: the second call resumes the countdown from the second it stopped at.
  monitor.Pause();
  Pass(1.0f);
  EXPECT_EQ(monitor.totalSeconds, 2);
}

TEST_F(ThingMonitorTest, TheCountdownRunsOnGameTime) {
  AddThing();
  ThingMonitor& monitor = CreateMonitor(60);
  // With a zero scale the 51 frames of Pass add no game time, leaving just the 0.1 s played by
  // CreateMonitor. The scale is static state, so it is put back to 1 before the test ends.
  host::Time::set_timeScale(0.0f);
  Pass(5.0f);
  host::Time::set_timeScale(1.0f);
  EXPECT_EQ(monitor.totalSeconds, 0);
}

TEST_F(ThingMonitorTest, TheStarLabelFollowsTheStarsInPlay) {
  Star& star = AddStar();
  AddStar();
  AddStar();
  ThingMonitor& monitor = CreateMonitor(60);
  EXPECT_EQ(Label(monitor.StarsText), "3");
  star.entity().SetActive(false);
  // The label is refreshed by a frame, not by the activation itself, so a step is needed before
  // reading it.
  Step(1, k_Step);
  EXPECT_EQ(Label(monitor.StarsText), "2");
  star.entity().SetActive(true);
  Step(1, k_Step);
  EXPECT_EQ(Label(monitor.StarsText), "3");
}

TEST_F(ThingMonitorTest, AThingEnabledTwiceIsCountedOnce) {
  Thing& thing = AddThing();
  thing.set_enabled(false);
  thing.set_enabled(true);
  // Adds a thing that re-enabling has already put back; the set has to ignore the duplicate.
  thing.RuntimeSet.Get()->Add(&thing);
  EXPECT_EQ(things->Items.size(), 1u);
}

// TimedEvents against a wall clock the test moves.
std::chrono::system_clock::time_point g_Now = std::chrono::system_clock::time_point{} + std::chrono::hours(500000);

class TimedEventsTest : public testing_support::EngineTest {
 protected:
  // The lambda reads g_Now at each call, so moving the variable moves the clock. The override is
  // static and is removed in the destructor; g_Now keeps its advance between tests, which is
  // harmless as they measure differences.
  TimedEventsTest() { host::Application::SetClockOverride([] { return g_Now; }); }
  ~TimedEventsTest() override { host::Application::SetClockOverride(nullptr); }

  // The time labels are children of the window, while both buttons stand outside it. The
  // references are assigned before the first frame is stepped.
  TimedEvents& CreateWindow(int minutes) {
    host::Entity& root = engine->CreateEntity("Timed");
    TimedEvents& timed = root.AddComponent<TimedEvents>();
    timed.Minutes = minutes;
    timed.window = &engine->CreateEntity("Window", &root.transform());
    timed.timeLeftObj = &engine->CreateEntity("TimeLeft", &timed.window.Get()->transform());
    timed.timeLeftText = &timed.timeLeftObj.Get()->AddComponent<host::Text>();
    timed.startTimeText = &engine->CreateEntity("Start", &timed.window.Get()->transform()).AddComponent<host::Text>();
    timed.endTimeText = &engine->CreateEntity("End", &timed.window.Get()->transform()).AddComponent<host::Text>();
    timed.startButton = &engine->CreateEntity("StartButton").AddComponent<host::Button>();
    timed.skipButton = &engine->CreateEntity("SkipButton").AddComponent<host::Button>();
    return timed;
  }
};

TEST_F(TimedEventsTest, CountsDownOnTheWallClockEvenWhileTheGameIsStopped) {
  TimedEvents& timed = CreateWindow(2);
  timed.StartTimer();
  EXPECT_TRUE(timed.inProgress);
  EXPECT_FALSE(timed.startButton.Get()->interactable());
  Step();
  EXPECT_EQ(timed.timeLeftText.Get()->text, "Come back after : 2m0s");
  host::Time::set_timeScale(0.0f);
  // 120 s minus 75 s leaves the 45 s shown; the next advance of 45 s brings it to exactly zero,
  // although game time stands still.
  g_Now += std::chrono::seconds(75);
  Step();
  EXPECT_EQ(timed.timeLeftText.Get()->text, "Come back after : 45s");
  g_Now += std::chrono::seconds(45);
  Step(2);
  host::Time::set_timeScale(1.0f);
  EXPECT_FALSE(timed.inProgress);
  EXPECT_TRUE(log.Contains("Finished"));
  EXPECT_TRUE(timed.startButton.Get()->interactable());
}

TEST_F(TimedEventsTest, CanBeStartedAgainAfterASkip) {
  TimedEvents& timed = CreateWindow(5);
  timed.StartTimer();
  Step();
  // Skip acts at once: the checks below it run without a frame in between.
  timed.Skip();
  EXPECT_FALSE(timed.inProgress);
  EXPECT_EQ(timed.timeLeftText.Get()->text, "Finished");
  EXPECT_FALSE(timed.skipButton.Get()->entity().activeSelf());
  EXPECT_TRUE(timed.startButton.Get()->interactable());
  timed.StartTimer();
  EXPECT_TRUE(timed.inProgress);
  EXPECT_TRUE(timed.skipButton.Get()->entity().activeSelf());
  Step();
  EXPECT_EQ(timed.timeLeftText.Get()->text, "Come back after : 5m0s");
}

struct TimeLeftCase {
  std::string name;
  std::chrono::seconds left;
  std::string text;
};

// FormatTimeLeft is static, so no engine fixture is needed.
class TimedEventsTimeLeft : public ::testing::TestWithParam<TimeLeftCase> {};

TEST_P(TimedEventsTimeLeft, ShowsTheTwoLargestUnits) {
  EXPECT_EQ(TimedEvents::FormatTimeLeft(GetParam().left), GetParam().text);
}

// Worked sums: 183600 s is 2 × 86400 + 3 × 3600, 7500 s is 2 × 3600 + 5 × 60, and 250 s is 4 × 60
// + 10. With a single unit left, that one stands alone.
INSTANTIATE_TEST_SUITE_P(Table, TimedEventsTimeLeft,
                         ::testing::Values(TimeLeftCase{"Days", std::chrono::seconds(97200 + 86400), "2d3h"},
                                           TimeLeftCase{"Hours", std::chrono::seconds(7500), "2h5m"},
                                           TimeLeftCase{"Minutes", std::chrono::seconds(250), "4m10s"},
                                           TimeLeftCase{"Seconds", std::chrono::seconds(42), "42s"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
