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

// The desktop client's commands (built with the client only).
struct PlayOptions {
  std::string scene;       // empty: TD_Sample when it exists, else the client's demo scene
  float seconds = 0.0f;    // quit after this many seconds; 0 plays until the window closes
  std::string screenshot;  // PNG of the last frame, written on quit
  int width = 1280;        // window size, pixels
  int height = 720;
  bool inspector = false;  // open the inspector from the start
};
// Plays like `run`, with the same features (their options are on the play subcommand too).
int RunPlay(const PlayOptions& options, RunExtensions& extensions);

struct RenderOptions {
  std::string scene;
  float seconds = 0.0f;  // stepped headless on 1/60 s frames before the picture is drawn
  std::string out;       // PNG
  int width = 1280;      // pixels
  int height = 720;
  int quality = -1;         // graphics quality level for the picture; -1 = the stored one
  int postProcessing = -1;  // 1 on, 0 off; -1 = the stored switch
  int timeFrames = 0;       // draws the last frame this many more times and prints the mean frame time
};
// Steps like `run`, with the same features (their options are on the render subcommand too).
int RunRender(const RenderOptions& options, RunExtensions& extensions);

}  // namespace drakeward
