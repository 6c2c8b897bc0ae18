/*
 * Checks one-shot and repeating timers by ticking them directly, then the behaviour that ticks a
 * list of them every engine frame. Clockwork owns the timers and logs each callback by name, so
 * one list shows both which timers fired and in what order. The engine tests start timers, step
 * whole frames and then compare that log with the list of active timers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utilities/timed_behaviour.h"
#include "core/utilities/timer.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "support/engine_fixture.h"

using Core::Utilities::RepeatingTimer;
using Core::Utilities::Timer;
using testing_support::EngineTest;
using ::testing::ElementsAre;

namespace {

TEST(TimerTest, FiresOnReachingItsDurationAndReportsElapsed) {
  int fired = 0;
  Timer timer(1.0f, [&] { ++fired; });
  EXPECT_FALSE(timer.Tick(0.5f));
  EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0.5f);
  EXPECT_TRUE(timer.Tick(0.5f));  // equality counts
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(timer.Tick(0.1f));  // not reset: fires on every further tick
  EXPECT_EQ(fired, 2);
  EXPECT_FLOAT_EQ(timer.normalizedProgress(), 1.0f);
}

TEST(TimerTest, NonPositiveDurationsBecomeATenthOfASecond) {
  for (float duration : {0.0f, -3.0f}) {
    Timer timer(duration, nullptr);
    EXPECT_FLOAT_EQ(timer.time(), 0.1f) << duration;
    // Construction and SetTime are checked separately because both must apply the same
    // replacement.
    timer.SetTime(duration);
    EXPECT_FLOAT_EQ(timer.time(), 0.1f) << duration;
  }
}

TEST(TimerTest, RepeatingTimerDropsItsOvershootAndNeverReportsElapsed) {
  int fired = 0;
  RepeatingTimer timer(1.0f, [&] { ++fired; });
  // The half second beyond the duration is discarded. If it were carried over, the 0.9 tick below
  // would reach 1.4 and fire a second time.
  EXPECT_FALSE(timer.Tick(1.5f));
  EXPECT_EQ(fired, 1);
  EXPECT_FLOAT_EQ(timer.currentTime(), 0.0f);
  EXPECT_FALSE(timer.Tick(0.9f));
  EXPECT_EQ(fired, 1);
}

// Exposes the protected timer controls and records the order callbacks fire in.
class Clockwork : public Core::Utilities::TimedBehaviour {
 public:
  std::vector<std::string> fired;
  // The callbacks capture this and write to fired, so a Clockwork must not be copied or moved.
  Timer first{0.5f, [this] { fired.push_back("first"); }};
  Timer second{0.5f, [this] { fired.push_back("second"); }};
  RepeatingTimer repeating{0.5f, [this] { fired.push_back("repeating"); }};
  Timer starter{0.5f, [this] {
    fired.push_back("starter");
    StartTimer(late);  // started during the pass: first ticked in the next frame
  }};
  // Shorter than one frame, so its first tick is enough to make it fire.
  Timer late{0.0001f, [this] { fired.push_back("late"); }};
  using TimedBehaviour::PauseTimer;
  using TimedBehaviour::StartTimer;
  using TimedBehaviour::StopTimer;
};

class TimedBehaviourTest : public EngineTest {
 protected:
  Clockwork& clock = engine->CreateEntity("Clock").AddComponent<Clockwork>();
};

TEST_F(TimedBehaviourTest, TicksTheNewestTimerFirstAndDropsElapsedOnes) {
  clock.StartTimer(clock.first);
  clock.StartTimer(clock.second);
  Step(30);  // 0.5 s
  // second was started last and is ticked first, although both elapse in the same frame.
  EXPECT_THAT(clock.fired, ElementsAre("second", "first"));
  EXPECT_TRUE(clock.activeTimers().empty());
  EXPECT_FLOAT_EQ(clock.first.currentTime(), 0.0f);  // stopped means reset as well
}

TEST_F(TimedBehaviourTest, RepeatingTimersStayAndTimersStartedInACallbackWaitAFrame) {
  clock.StartTimer(clock.repeating);
  clock.StartTimer(clock.starter);
  Step(30);
  // late was started by starter during frame 30 and is not in the log yet, which proves that the
  // running pass did not pick it up.
  EXPECT_THAT(clock.fired, ElementsAre("starter", "repeating"));
  Step();
  EXPECT_THAT(clock.fired, ElementsAre("starter", "repeating", "late"));
  // Compared by address: starter and late have elapsed and left the list.
  EXPECT_THAT(clock.activeTimers(), ElementsAre(&clock.repeating));
}

TEST_F(TimedBehaviourTest, StartingTwiceWarnsAndPausingKeepsTheCount) {
  clock.StartTimer(clock.first);
  clock.StartTimer(clock.first);
  EXPECT_TRUE(log.Contains("Timer already exists!"));
  EXPECT_EQ(clock.activeTimers().size(), 1u);
  Step(15);
  clock.PauseTimer(clock.first);
  Step(30);
  // 15 frames make 0.25 s and the 30 paused frames add nothing. The 15 frames after the restart
  // complete the 0.5 s, which works only if starting again keeps the count.
  EXPECT_NEAR(clock.first.currentTime(), 0.25f, 1e-4f);
  clock.StartTimer(clock.first);
  Step(15);
  EXPECT_THAT(clock.fired, ElementsAre("first"));
}

TEST_F(TimedBehaviourTest, TimersFreezeAtTimeScaleZero) {
  clock.StartTimer(clock.first);
  engine->time().timeScale = 0.0f;
  Step(60);
  EXPECT_TRUE(clock.fired.empty());
}

}  // namespace
