// The desktop client's frame loop, run for a fraction of a second on SDL's offscreen driver.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "client/game_client.h"
#include "host/core/engine.h"
#include "support/engine_fixture.h"

namespace {

using GameClientTest = testing_support::EngineTest;

// What `play` hangs run's features on (scripted input, --start-waves): each hook is called once per
// game step, the first just before it and the second just after.
TEST_F(GameClientTest, CallsTheFrameHooksAroundEveryStep) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  client::GameClientOptions options;
  options.width = 160, options.height = 90, options.seconds = 0.25, options.vsync = false;
  client::GameClient game(options);
  std::vector<int> before, after;
  const client::FrameHooks hooks{.beforeStep = [&](host::Engine& e) { before.push_back(e.time().frameCount); },
                                 .afterStep = [&](host::Engine& e) { after.push_back(e.time().frameCount); }};
  EXPECT_EQ(game.Run(*engine, hooks), 0);

  ASSERT_GE(before.size(), 1u);  // wall-clock run: a loaded machine may manage only one step
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i] + 1) << "step " << i;
  EXPECT_EQ(after.back(), engine->time().frameCount);
}

}  // namespace
