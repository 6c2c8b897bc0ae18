#pragma once
// `drakeward run --scene Runner --autopilot`: plays runner mode with a built-in pilot, from the start
// screen to game over and a restart. The pilot presses PLAY, steers round the obstacles (reaching for
// coins on the way) for --runner-dodge seconds, then steers into the next obstacle; it reports the
// crash, the game-over screen (score, best score, a new best), presses RESTART and, once the second
// run plays, ends the session. Every few seconds it prints the distance, speed, score and coins.
// The status is 0 when the run went from the start screen through one crash and game over to a
// restarted game whose score began at 0.
//
// The `--autopilot` flag belongs to the dragon levels' pilot (run_autopilot.h); this one takes over
// in a scene with a runner track, and the dragon pilot steps aside there.

#include <memory>

#include "commands/run_extension.h"

namespace drakeward {

std::unique_ptr<RunExtension> MakeRunnerPilotRunExtension();

}  // namespace drakeward
