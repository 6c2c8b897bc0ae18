#pragma once
// `drakeward run` in a scene with a controls tutorial: prints when the tutorial opens, every step
// it moves to, and when it closes (finished or skipped) with the stored step, so a scripted first
// play (`--script`) or a pilot's skip can be followed and checked headless. No options of its own.

#include <memory>

#include "commands/run_extension.h"

namespace drakeward {

std::unique_ptr<RunExtension> MakeTutorialRunExtension();

}  // namespace drakeward
