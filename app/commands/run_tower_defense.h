#pragma once
// `drakeward run --start-waves`: follows a tower-defence level. It presses start-wave once the level
// is in Building and prints every level state change, every wave start, the enemy count and the
// currency once per second, each hit on a home base and the outcome. The outcome is printed at the
// end of its frame, once everything the frame did (the last kill's loot) is done; the run ends there
// unless --keep-running asks it to go on to --seconds. A run that ends without an outcome lists the
// agents still in play, with what each is doing.

#include <memory>

#include "commands/run_extension.h"

namespace drakeward {

std::unique_ptr<RunExtension> MakeTowerDefenseRunExtension();

}  // namespace drakeward
