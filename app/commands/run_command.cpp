// drakeward run: plays a scene headless on a fixed step and prints what happens.

#include <fmt/format.h>

#include <algorithm>

#include "commands/commands.h"
#include "commands/run_log.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/application.h"
#include "register_all_types.h"

namespace drakeward {

// Loads the scene, steps it until the time is up, a quit is requested or a feature has seen
// enough, and returns the highest status among the features. An exception skips the remaining
// hooks, Finished included, and gives status 1.
int RunScene(const RunOptions& options, RunExtensions& extensions) {
  RegisterAllTypes();
  const RunLog log(options.quiet);

  int status = 0;
  try {
    host::Engine engine;  // destroyed inside the try, so its teardown lines are printed too
    host::SceneManager& scenes = engine.GetOrAddSystem<host::SceneManager>();
    for (auto& extension : extensions) extension->BeforeSceneLoad();
    scenes.LoadSceneNow(options.scene);
    host::Log::Info("Scene \"{}\" loaded ({} entities)", options.scene, engine.entityCount());
    // Clears a quit request left from before or during loading, which would otherwise end the loop
    // before its first frame.
    host::Application::ResetQuit();
    for (auto& extension : extensions) extension->SceneLoaded(engine);
    const auto anyWantsToStop = [&] {
      for (const auto& extension : extensions)
        if (extension->WantsToStop(engine)) return true;
      return false;
    };
    const double end = options.seconds;
    // The small margin absorbs rounding in the summed time: 9.9999999999 of 10 s counts as reached
    // and adds no extra frame. With zero seconds no frame is stepped at all.
    while (engine.time().unscaledTime + 1e-9 < end && !host::Application::quitRequested() && !anyWantsToStop()) {
      for (auto& extension : extensions) extension->BeforeFrame(engine);
      engine.Step(options.step);
      for (auto& extension : extensions) extension->AfterFrame(engine);
    }
    host::Log::Info("Stopped after {} frames ({:.2f} s of game time)", engine.time().frameCount, engine.time().time);
    for (auto& extension : extensions) status = std::max(status, extension->Finished(engine));
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    status = 1;
  }
  return status;
}

}  // namespace drakeward
