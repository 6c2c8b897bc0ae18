#pragma once
// `drakeward run --start-waves`: follows a tower-defence level. It presses start-wave once the level
// is in Building and prints every level state change, every wave start, the enemy count and the
// currency once per second, each hit on a home base and the outcome; the run ends with the outcome.

#include <memory>

#include "commands/run_extension.h"

namespace drakeward {

std::unique_ptr<RunExtension> MakeTowerDefenseRunExtension();

}  // namespace drakeward
