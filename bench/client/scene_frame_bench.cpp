// Frame cost of a crowded tower-defence level drawn from host models on the software renderer:
//  - BM_PrepareSceneFrame: the CPU time of preparing a frame — walking the render world and the UI
//    draw list into the frame description, then bucketing instances and building the shadow,
//    particle and ribbon vertices (everything before the GL calls);
//  - BM_DrawSceneFrame: the whole frame including the GPU (glFinish), with its draw calls.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "client/platform/gl_window.h"
#include "client/scene/canvas_builder.h"
#include "client/scene/frame_builder.h"
#include "client/scene/scene_view.h"
#include "crowded_scene.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/render/register_render_types.h"
#include "host/ui/register_ui_types.h"

namespace {

constexpr int k_Width = 1280, k_Height = 720;

struct Context {
  std::unique_ptr<client::GlWindow> window;
  std::unique_ptr<client::SceneView> view;
  std::unique_ptr<host::Engine> engine;
  static Context& Get() {
    static Context context = [] {
      Context c;
      if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
      c.window = std::make_unique<client::GlWindow>(
          client::WindowOptions{.width = 64, .height = 64, .visible = false, .vsync = false});
      c.view = std::make_unique<client::SceneView>(client::RendererOptions{});
      host::RegisterRenderTypes(host::TypeRegistry::Global());
      host::RegisterUiTypes(host::TypeRegistry::Global());
      c.engine = std::make_unique<host::Engine>();
      client::SceneView::SetScreenSize(k_Width, k_Height);
      bench::BuildCrowdedScene(*c.engine);
      return c;
    }();
    return context;
  }
};

void BM_PrepareSceneFrame(benchmark::State& state) {
  Context& c = Context::Get();
  client::FrameBuilder world;
  client::CanvasBuilder canvas(c.view->renderer().sprites());
  client::RenderFrame frame;
  frame.width = k_Width;
  frame.height = k_Height;
  for (auto _ : state) {
    frame.Clear();
    world.Build(*c.engine, frame);
    canvas.Build(*c.engine, frame);
    c.view->renderer().scene().Prepare(frame);
    benchmark::ClobberMemory();
  }
  state.counters["meshes"] = static_cast<double>(frame.meshes.size());
  state.counters["particles"] = static_cast<double>(frame.particles.size());
  state.counters["ribbons"] = static_cast<double>(frame.ribbons.size());
  state.counters["uiItems"] = static_cast<double>(frame.ui.size());
}
BENCHMARK(BM_PrepareSceneFrame)->Unit(benchmark::kMillisecond);

void BM_DrawSceneFrame(benchmark::State& state) {
  Context& c = Context::Get();
  c.view->Draw(*c.engine, k_Width, k_Height);  // warm: glyphs, sprites, buffers
  glFinish();
  for (auto _ : state) {
    c.view->Draw(*c.engine, k_Width, k_Height);
    glFinish();
  }
  state.counters["drawCalls"] = c.view->renderer().stats().drawCalls;
  state.counters["instances"] = c.view->renderer().stats().meshInstances;
}
BENCHMARK(BM_DrawSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
