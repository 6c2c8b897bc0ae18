// drakeward play: the desktop client on the game's first scene, with the features of `run`
// (--start-waves, --script, ...) driving it as they drive a headless run.

#include <fmt/format.h>

#include <algorithm>

#include "client/game_client.h"
#include "commands/commands.h"
#include "commands/run_log.h"
#include "host/content/content_store.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/platform/application.h"
#include "register_all_types.h"

namespace drakeward {
namespace {

// The scene to start in when none is named: the game's main menu, else (content without menus) the
// sample tower-defence level or the client's own demo scene.
std::string DefaultScene() {
  for (const char* name : {"MainMenu", "TD_Sample", "Client_Demo"})
    if (host::Content::SceneExists(name)) return name;
  return "Sample";
}

}  // namespace

int RunPlay(const PlayOptions& options, RunExtensions& extensions) {
  RegisterAllTypes();
  const std::string scene = options.scene.empty() ? DefaultScene() : options.scene;
  try {
    // The window first: the scene's first frame already knows the screen it is drawn on.
    client::GameClient game({.width = options.width,
                             .height = options.height,
                             .seconds = options.seconds,
                             .screenshot = options.screenshot,
                             .contentDirectory = host::Content::root().string(),
                             .inspector = options.inspector});
    host::Engine engine;
    const RunLog log;  // the features' reports, stamped with the game time as in `run`
    for (auto& extension : extensions) extension->BeforeSceneLoad();
    engine.GetOrAddSystem<host::SceneManager>().LoadSceneNow(scene);
    host::Application::ResetQuit();
    for (auto& extension : extensions) extension->SceneLoaded(engine);
    // The features follow the game frame by frame; the player, not the outcome, closes the window.
    const client::FrameHooks hooks{.beforeStep =
                                       [&](host::Engine& e) {
                                         for (auto& extension : extensions) extension->BeforeFrame(e);
                                       },
                                   .afterStep =
                                       [&](host::Engine& e) {
                                         for (auto& extension : extensions) extension->AfterFrame(e);
                                       }};
    int status = game.Run(engine, hooks);
    for (auto& extension : extensions) status = std::max(status, extension->Finished(engine));
    return status;
  } catch (const std::exception& error) {
    fmt::print(stderr, "play: {}\n", error.what());
    return 1;
  }
}

}  // namespace drakeward
