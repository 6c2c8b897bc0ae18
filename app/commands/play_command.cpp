// drakeward play: the desktop client on the game's first scene, with the features of `run`
// (--start-waves, --script, ...) driving it as they drive a headless run.

#include <fmt/format.h>

#include <algorithm>

#include "client/game_client.h"
#include "client/platform/clipboard.h"
#include "commands/commands.h"
#include "commands/run_log.h"
#include "host/content/content_store.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/application.h"
#include "play_state/play_services.h"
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

// The desktop's share service: the shared line goes to the clipboard, and the panel says so.
class ClipboardShareService final : public Kestrane::ShareService {
 public:
  bool sharingDisabled() const override { return false; }
  std::string Share(std::string_view text) override {
    std::string error;
    if (client::CopyToClipboard(std::string(text), &error)) {
      host::Log::Info("[UI] Copied to the clipboard: {}", text);
      return "Link copied to the clipboard";
    }
    host::Log::Warning("[UI] The clipboard refused the link: {}", error);
    return "Could not copy the link";
  }
};

// Installs the clipboard as the share service while the window is open.
class ShareThroughClipboard {
 public:
  ShareThroughClipboard() { Kestrane::PlayServices::set_share(&m_Service); }
  ~ShareThroughClipboard() {
    if (Kestrane::PlayServices::share() == &m_Service) Kestrane::PlayServices::set_share(nullptr);
  }

 private:
  ClipboardShareService m_Service;
};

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
    const ShareThroughClipboard share;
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
