#pragma once

#include <memory>

#include "commands/run_extension.h"

namespace drakeward {

// --seed N: seeds the game's random sources, so a run (a bug report with its --script) can be
// repeated exactly. Without it a fresh seed is drawn and printed.
std::unique_ptr<RunExtension> MakeSeedRunExtension();

}  // namespace drakeward
