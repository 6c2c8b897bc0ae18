#pragma once
// The drakeward subcommands. Each returns the process exit status.

#include <string>

namespace drakeward {

struct RunOptions {
  std::string scene;
  float seconds = 10.0f;
  float step = 1.0f / 60.0f;
  std::string script;  // timed input to replay (JSON)
  bool quiet = false;  // only warnings and errors
};

int RunCheckData();
int RunScene(const RunOptions& options);

}  // namespace drakeward
