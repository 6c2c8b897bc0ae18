#pragma once
// GameClient: the desktop game around an engine whose first scene is loaded. It opens the window,
// the renderer, the sound player and the inspector, and runs frames on the wall clock:
//   SDL events → host input (ImGui first while the inspector is open) → FrameHooks::beforeStep →
//   Engine::Step(dt) with the scene drawn in the engine's render callback → sounds the scene asked
//   for → FrameHooks::afterStep → inspector → present.
// F1 toggles the inspector. The client quits when the window closes, when the game calls
// Application::Quit, or after `seconds`; on quit it writes the last frame to `screenshot` if asked.
// Without a display it runs on the offscreen driver (see GlWindow), paced at 60 frames a second.

#include <functional>
#include <memory>
#include <string>

#include "client/render/image.h"

namespace host {
class Engine;
}

namespace client {

struct GameClientOptions {
  int width = 1280;  // window size, pixels
  int height = 720;
  double seconds = 0.0;       // wall-clock seconds before quitting; 0 = until closed
  std::string screenshot;     // PNG of the last frame, written on quit; empty = none
  std::string contentDirectory;  // holds sprites/ and audio/
  bool vsync = true;
  bool inspector = false;  // open the inspector from the start
};

// Called around every step of the game (not while the inspector holds it paused): what `play` shares
// with `run`, such as scripted input fed before the step.
struct FrameHooks {
  std::function<void(host::Engine&)> beforeStep;
  std::function<void(host::Engine&)> afterStep;
};

class GameClient {
 public:
  // Throws std::runtime_error naming what could not start (window, GL context, renderer).
  explicit GameClient(const GameClientOptions& options);
  ~GameClient();
  GameClient(const GameClient&) = delete;
  GameClient& operator=(const GameClient&) = delete;

  // Runs until quit; returns the process exit status (non-zero when the screenshot cannot be written).
  int Run(host::Engine& engine, const FrameHooks& hooks = {});

 private:
  struct Parts;
  bool HandleEvents(host::Engine& engine);  // false once the window is closed
  void RunFrame(host::Engine& engine, float deltaTime);
  // Shows the last drawn frame with the inspector over it; with `capture`, returns what it showed.
  Image PresentFrame(host::Engine& engine, bool capture);
  void UpdateTitle(host::Engine& engine);

  GameClientOptions m_Options;
  std::unique_ptr<Parts> m_Parts;
  const FrameHooks* m_Hooks = nullptr;  // during Run
};

}  // namespace client
