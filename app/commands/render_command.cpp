// drakeward render: steps a scene headless on 1/60 s frames, like `run` (with its features: waves
// started, scripted input), then draws its last frame offscreen through the same renderer as `play`
// and writes it as a PNG.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "client/platform/gl_window.h"
#include "client/render/image.h"
#include "client/scene/scene_view.h"
#include "commands/commands.h"
#include "commands/run_log.h"
#include "host/content/content_store.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/platform/application.h"
#include "host/render/render_settings.h"
#include "register_all_types.h"

namespace drakeward {

int RunRender(const RenderOptions& options, RunExtensions& extensions) {
  RegisterAllTypes();
  // Pictures are drawn offscreen unless a driver is asked for: no window flashes up on a desktop,
  // and a machine without a display draws the same picture.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  int status = 0;
  try {
    // The context first: a machine that cannot draw says so before the scene is stepped.
    client::GlWindow window({.width = 64, .height = 64, .visible = false, .resizable = false, .vsync = false});
    client::SceneView view({.spriteDirectory = (host::Content::root() / "sprites").string()});
    host::Engine engine;
    const RunLog log;  // the features' reports, stamped with the game time as in `run`
    // The game lays itself out for the picture's size from the first frame on.
    client::SceneView::SetScreenSize(options.width, options.height);
    for (auto& extension : extensions) extension->BeforeSceneLoad();
    engine.GetOrAddSystem<host::SceneManager>().LoadSceneNow(options.scene);
    host::Application::ResetQuit();
    for (auto& extension : extensions) extension->SceneLoaded(engine);

    constexpr float k_Step = 1.0f / 60.0f;
    // At least one frame, so every behaviour has started before the picture is taken.
    const long frames = std::max(1L, std::lround(options.seconds / k_Step));
    for (long frame = 1; frame <= frames; ++frame) {
      for (auto& extension : extensions) extension->BeforeFrame(engine);
      if (frame < frames) {
        engine.Step(k_Step);
        continue;
      }
      // After the game has applied its stored settings (its first frame), so the options win.
      if (options.quality >= 0) host::QualitySettings::SetQualityLevel(options.quality, true);
      if (options.postProcessing >= 0) host::QualitySettings::set_postProcessing(options.postProcessing != 0);
      engine.Step(k_Step, [&] { view.Draw(engine, options.width, options.height); });
      for (auto& extension : extensions) extension->AfterFrame(engine);
    }

    const client::Image image = view.renderer().Capture();
    if (auto error = client::WritePng(image, options.out)) {
      fmt::print(stderr, "render: {}\n", *error);
      return 1;
    }
    fmt::print("wrote {} ({}x{}, scene \"{}\" after {:.2f} s, {} draw calls, on {})\n", options.out, image.width,
               image.height, options.scene, engine.time().unscaledTime, view.renderer().stats().drawCalls,
               window.rendererName());
    if (options.timeFrames > 0) {
      // The same frame again and again, each waited for (the pixels read back), so the mean is what a
      // frame of this scene costs at this quality on this machine.
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < options.timeFrames; ++i) {
        view.Draw(engine, options.width, options.height);
        (void)view.renderer().Capture();
      }
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      fmt::print("frame time: {:.2f} ms (mean of {} frames at quality \"{}\", post-processing {})\n",
                 ms / options.timeFrames, options.timeFrames,
                 host::QualitySettings::names()[host::QualitySettings::GetQualityLevel()],
                 host::QualitySettings::postProcessing() ? "on" : "off");
    }
    for (auto& extension : extensions) status = std::max(status, extension->Finished(engine));
  } catch (const std::exception& error) {
    fmt::print(stderr, "render: {}\n", error.what());
    return 1;
  }
  return status;
}

}  // namespace drakeward
