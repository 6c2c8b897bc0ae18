#pragma once
// `drakeward run` and `play` on a level with a game UI: prints every state change of the game UI,
// every tower bought, upgraded and sold (with the currency after it), the game speed, and the end
// screen's result and stars, so scripted runs can be read and asserted on. `--speed N` (1, 2, 4,
// 8, 16 or 32) starts the level fast-forwarded. At a speed above 1 every displayed frame runs that
// many engine frames of the same fixed step, so the game is the same at every speed.

#include <memory>

#include "commands/run_extension.h"

namespace drakeward {

std::unique_ptr<RunExtension> MakeGameUiRunExtension();

}  // namespace drakeward
