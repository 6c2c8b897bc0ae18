#pragma once
// `drakeward run --autopilot` (or `--idle-pilot`): flies a dragon level with the built-in pilot, or
// leaves the dragon idle so the countdown runs out, and prints the level's events — the level
// manager's state and enemy count, checkpoints passed, stars taken, enemies defeated, the play
// state and the outcome. The run ends a few seconds after the outcome (so the end screen shows and
// stores it), and its status is 0 when the outcome is the one the pilot plays for (a win flying,
// a loss idle). Without --seconds such a run may last up to ten minutes of game time. In `play` and
// `render` the same options fly the dragon in the window or before the picture.

#include <memory>

#include "commands/run_extension.h"

namespace drakeward {

std::unique_ptr<RunExtension> MakeAutopilotRunExtension();

}  // namespace drakeward
