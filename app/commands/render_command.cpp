// drakeward render: steps a scene headless on 1/60 s frames, then draws its last frame offscreen
// through the same renderer as `play` and writes it as a PNG.

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "client/platform/gl_window.h"
#include "client/render/image.h"
#include "client/scene/scene_view.h"
#include "commands/commands.h"
#include "host/content/content_store.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "register_all_types.h"

namespace drakeward {

int RunRender(const RenderOptions& options) {
  RegisterAllTypes();
  // Pictures are drawn offscreen unless a driver is asked for: no window flashes up on a desktop,
  // and a machine without a display draws the same picture.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  try {
    client::GlWindow window({.width = 64, .height = 64, .visible = false, .resizable = false, .vsync = false});
    client::SceneView view(
        {.spriteDirectory = (host::Content::root() / "sprites").string()});
    host::Engine engine;
    engine.GetOrAddSystem<host::SceneManager>().LoadSceneNow(options.scene);

    constexpr float k_Step = 1.0f / 60.0f;
    // At least one frame, so every behaviour has started before the picture is taken.
    const long frames = std::max(1L, std::lround(options.seconds / k_Step));
    for (long frame = 1; frame < frames; ++frame) engine.Step(k_Step);
    engine.Step(k_Step, [&] { view.Draw(engine, options.width, options.height); });

    const client::Image image = view.renderer().Capture();
    if (auto error = client::WritePng(image, options.out)) {
      fmt::print(stderr, "render: {}\n", *error);
      return 1;
    }
    fmt::print("wrote {} ({}x{}, scene \"{}\" after {:.2f} s, {} draw calls, on {})\n", options.out, image.width,
               image.height, options.scene, engine.time().unscaledTime, view.renderer().stats().drawCalls,
               window.rendererName());
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "render: {}\n", error.what());
    return 1;
  }
}

}  // namespace drakeward
