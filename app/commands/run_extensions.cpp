/*
 * Builds the list of features that `run`, `play` and `render` walk from front to back at each
 * hook.
 */
#include "commands/run_autopilot.h"
#include "commands/run_ads.h"
#include "commands/run_extension.h"
#include "commands/run_game_ui.h"
#include "commands/run_nav_dump.h"
#include "commands/run_script.h"
#include "commands/run_seed.h"
#include "commands/run_tower_defense.h"
#include "commands/run_towers.h"

namespace drakeward {

// One line per feature: `extensions.push_back(MakeXxxRunExtension());`, declared in its header.
RunExtensions MakeRunExtensions() {
  RunExtensions extensions;
  extensions.push_back(MakeSeedRunExtension());
  extensions.push_back(MakeNavDumpRunExtension());
  extensions.push_back(MakeTowerDefenseRunExtension());
  extensions.push_back(MakeTowersRunExtension());
  // Its BeforeFrame may step the engine several times when fast-forwarding, so the features listed
  // after it get their own BeforeFrame once those extra steps are done.
  extensions.push_back(MakeGameUiRunExtension());
  extensions.push_back(MakeScriptRunExtension());
  extensions.push_back(MakeAutopilotRunExtension());
  extensions.push_back(MakeAdsRunExtension());
  return extensions;
}

}  // namespace drakeward
