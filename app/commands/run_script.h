#pragma once
// `drakeward run --script FILE.json`: replays timed inputs (clicks at points or on widgets by entity
// path, key presses, drags, taps, wheel scrolls) into the scene, so a session or a bug report can
// be played back headless. The format is described in host/input/input_script.h; each input is
// logged as it plays, with the widget it lands on.

#include <memory>

#include "commands/run_extension.h"

namespace drakeward {

std::unique_ptr<RunExtension> MakeScriptRunExtension();

}  // namespace drakeward
