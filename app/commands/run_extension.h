#pragma once
// A feature of `drakeward run` with options of its own (--start-waves, --script, --nav-dump, ...).
// Each feature lives in its own run_<feature>.cpp and is listed once in run_extensions.cpp, so
// adding one never touches the runner itself.
//
// A feature reports through host::Log (Info for its report lines): the runner stamps every line
// with the game time and prints only warnings and errors under --quiet. Hooks run every frame, so
// a feature follows the game through its events and keeps what it found; it does not search the
// scene each frame.

#include <memory>
#include <vector>

namespace CLI {
class App;
}
namespace host {
class Engine;
}

namespace drakeward {

class RunExtension {
 public:
  virtual ~RunExtension() = default;
  // Adds the feature's options to the `run` subcommand.
  virtual void AddOptions(CLI::App& run) = 0;
  // Called after the options are read, before the scene is loaded (and its behaviours wake).
  virtual void BeforeSceneLoad() {}
  // Called once the scene is loaded, before the first frame.
  virtual void SceneLoaded(host::Engine& engine) {}
  // Called before each frame's step (feed input, press buttons at their time).
  virtual void BeforeFrame(host::Engine& engine) {}
  // Called after each frame's step (print once-per-second summaries, watch for the outcome).
  virtual void AfterFrame(host::Engine& engine) {}
  // True when the feature has seen what it waited for and the run may end early.
  virtual bool WantsToStop(const host::Engine& engine) const { return false; }
  // Called after the last frame, while the scene still exists; returns the feature's exit status.
  virtual int Finished(host::Engine& engine) { return 0; }
};

using RunExtensions = std::vector<std::unique_ptr<RunExtension>>;

// Every feature of `run`, in the order their hooks are called.
RunExtensions MakeRunExtensions();

}  // namespace drakeward
