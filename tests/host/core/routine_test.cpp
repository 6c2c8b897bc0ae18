/*
 * Checks when coroutine-style routines resume and what ends them. A behaviour offers one routine
 * for each kind of wait, and these write to its log as they pass each point. The tests start them
 * through the behaviour, advance the engine by frames or seconds and compare the log. Delayed
 * calls made with Invoke follow the same game clock and are tested last.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/core/routine.h"
#include "host/core/time.h"
#include "support/engine_fixture.h"

using testing_support::EngineTest;
using ::testing::ElementsAre;

namespace {

struct Runner : host::Behaviour {
  std::vector<std::string> log;
  host::Routine Waits() {
    // This runs inside StartRoutine, before any frame is stepped, because a routine runs up to its
    // first wait at once.
    log.push_back("begin");
    co_await host::Seconds(1.0f);
    log.push_back("after 1 s");
    co_await host::NextFrame();
    log.push_back("next frame");
    co_await host::EndOfFrame();
    log.push_back("end of frame");
  }
  host::Routine Real() {
    co_await host::RealSeconds(0.5f);
    log.push_back("real");
  }
  host::Routine Child() {
    log.push_back("child begins");
    co_await host::NextFrame();
    log.push_back("child ends");
  }
  host::Routine Parent() {
    co_await Child();
    log.push_back("parent goes on");
  }
  bool ready = false;
  host::Routine Waiter() {
    // The condition reads the member through this, so a test lets the routine go on by setting
    // ready.
    co_await host::Until([this] { return ready; });
    log.push_back("ready");
  }
};

class RoutineTest : public EngineTest {
 protected:
  // The engine belongs to the base class, which is constructed first, so it can be used in this
  // initialiser.
  Runner& runner = engine->CreateEntity("Runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, WaitsResumeOnGameTimeAndAtTheirFramePoints) {
  runner.StartRoutine(runner.Waits());
  EXPECT_THAT(runner.log, ElementsAre("begin"));
  StepSeconds(0.9f);
  EXPECT_EQ(runner.log.size(), 1u);
  // Stops at the frame in which the second passes, wherever rounding puts it; the limit of 12 ends
  // the loop if it never does.
  for (int frame = 0; frame < 12 && runner.log.size() < 2; ++frame) Step();
  EXPECT_THAT(runner.log, ElementsAre("begin", "after 1 s"));
  // One frame is enough for both waits: the routine resumes in it and then again at its end.
  Step();
  EXPECT_THAT(runner.log, ElementsAre("begin", "after 1 s", "next frame", "end of frame"));
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroButRealTimeWaitsDoNot) {
  runner.StartRoutine(runner.Waits());
  runner.StartRoutine(runner.Real());
  host::Time::set_timeScale(0.0f);
  // Five real seconds finish the 0.5 s real-time wait, while the 1 s game-time wait makes no
  // progress.
  StepSeconds(5.0f);
  EXPECT_THAT(runner.log, ElementsAre("begin", "real"));
  host::Time::set_timeScale(1.0f);
  // The full second is still due after the frozen time. The extra 0.1 s leaves room for the two
  // frame waits.
  StepSeconds(1.1f);
  EXPECT_THAT(runner.log, ElementsAre("begin", "real", "after 1 s", "next frame", "end of frame"));
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  runner.StartRoutine(runner.Parent());
  EXPECT_THAT(runner.log, ElementsAre("child begins"));
  Step();
  EXPECT_THAT(runner.log, ElementsAre("child begins", "child ends", "parent goes on"));
}

TEST_F(RoutineTest, RoutinesStopOnDeactivationButNotOnDisable) {
  runner.StartRoutine(runner.Waiter());
  runner.set_enabled(false);
  runner.ready = true;
  // A disabled behaviour still has its routine resumed.
  Step(2);
  EXPECT_THAT(runner.log, ElementsAre("ready"));

  runner.log.clear();
  runner.ready = false;
  runner.set_enabled(true);
  runner.StartRoutine(runner.Waiter());
  runner.entity().SetActive(false);
  // Reactivating does not bring the routine back, so setting ready has no effect any more.
  runner.entity().SetActive(true);
  runner.ready = true;
  Step(2);
  EXPECT_TRUE(runner.log.empty());
  EXPECT_EQ(engine->routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndDestroyEndThem) {
  host::RoutineHandle handle = runner.StartRoutine(runner.Waiter());
  runner.StopRoutine(handle);
  runner.StartRoutine(runner.Waits());
  // One routine was stopped by its handle and the other ends with its entity; neither may remain
  // in the count.
  host::Destroy(&runner.entity());
  Step(120);
  EXPECT_EQ(engine->routines().runningCount(), 0u);
}

TEST_F(RoutineTest, InvokeRunsOnGameTimeUnlessCancelled) {
  int calls = 0;
  runner.Invoke(0.5f, [&] { ++calls; });
  StepSeconds(0.4f);
  EXPECT_EQ(calls, 0);
  // 0.4 s and 0.2 s add up to 0.6 s, which passes the 0.5 s delay.
  StepSeconds(0.2f);
  EXPECT_EQ(calls, 1);
  runner.Invoke(0.1f, [&] { ++calls; });
  runner.CancelInvoke();
  StepSeconds(1.0f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
