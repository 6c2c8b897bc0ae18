#pragma once
// The drakeward subcommands. Each returns the process exit status.

#include <string>

#include "commands/run_extension.h"

namespace drakeward {

struct RunOptions {
  std::string scene;
  float seconds = 10.0f;
  float step = 1.0f / 60.0f;
  bool quiet = false;  // only warnings and errors
};

int RunCheckData();
int RunScene(const RunOptions& options, RunExtensions& extensions);
// `save show` / `save reset`: the save file of the data directory.
int RunSaveShow();
int RunSaveReset();

}  // namespace drakeward
