// drakeward play: the desktop client on the game's first scene.

#include <fmt/format.h>

#include "client/game_client.h"
#include "commands/commands.h"
#include "host/content/content_store.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "register_all_types.h"

namespace drakeward {
namespace {

// The level to show when no scene is named: the sample tower-defence level once it exists, else the
// client's own demo scene.
std::string DefaultScene() {
  for (const char* name : {"TD_Sample", "Client_Demo"})
    if (host::Content::SceneExists(name)) return name;
  return "Sample";
}

}  // namespace

int RunPlay(const PlayOptions& options) {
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
    engine.GetOrAddSystem<host::SceneManager>().LoadSceneNow(scene);
    return game.Run(engine);
  } catch (const std::exception& error) {
    fmt::print(stderr, "play: {}\n", error.what());
    return 1;
  }
}

}  // namespace drakeward
