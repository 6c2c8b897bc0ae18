// Frame cost of a crowded tower-defence level drawn from host models on the software renderer:
//  - BM_PrepareSceneFrame/cameras: the CPU time of preparing a frame — walking the render world and
//    the UI draw list into the frame description, then bucketing instances and building the shadow,
//    particle and ribbon vertices of every view (everything before the GL calls) — with the main
//    camera alone, and with a minimap camera in a corner too; it counts heap allocations once warm
//    (there should be none);
//  - BM_DrawSceneFrame: the whole frame including the GPU (glFinish), with its draw calls.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "client/platform/gl_window.h"
#include "client/scene/canvas_builder.h"
#include "client/scene/frame_builder.h"
#include "client/scene/scene_view.h"
#include "crowded_scene.h"
#include "support/allocation_counter.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/render/camera.h"
#include "host/render/register_render_types.h"
#include "host/ui/register_ui_types.h"

namespace {

constexpr int k_Width = 1280, k_Height = 720;

struct Context {
  std::unique_ptr<client::GlWindow> window;
  std::unique_ptr<client::SceneView> view;
  std::unique_ptr<host::Engine> engine;
  host::Entity* minimap = nullptr;  // a second camera, looking down on the level from a corner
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
      c.minimap = &c.engine->CreateEntity("Minimap Camera");
      c.minimap->transform().set_position({0.0f, 80.0f, 0.0f});
      c.minimap->transform().set_eulerAngles({90.0f, 0.0f, 0.0f});
      host::Camera& camera = c.minimap->AddComponent<host::Camera>();
      camera.depth = 1.0f;
      camera.rect = {0.75f, 0.7f, 0.24f, 0.28f};
      camera.clearFlags = host::CameraClearFlags::SolidColor;
      c.minimap->SetActive(false);
      return c;
    }();
    return context;
  }
};

void BM_PrepareSceneFrame(benchmark::State& state) {
  Context& c = Context::Get();
  c.minimap->SetActive(state.range(0) > 1);
  client::FrameBuilder world;
  client::CanvasBuilder canvas(c.view->renderer().sprites());
  client::RenderFrame frame;
  frame.width = k_Width;
  frame.height = k_Height;
  const auto prepare = [&] {
    frame.Clear();
    world.Build(*c.engine, frame);
    canvas.Build(*c.engine, frame);
    for (const client::FrameView& view : frame.views) c.view->renderer().scene().Prepare(frame, view);
  };
  prepare();  // warm: every list has grown to this frame's size
  const bench_support::AllocationScope allocations;
  for (auto _ : state) {
    prepare();
    benchmark::ClobberMemory();
  }
  state.counters["allocations"] = static_cast<double>(allocations.count());
  state.counters["views"] = static_cast<double>(frame.views.size());
  state.counters["meshes"] = static_cast<double>(frame.meshes.size());
  state.counters["particles"] = static_cast<double>(frame.particles.size());
  state.counters["ribbons"] = static_cast<double>(frame.ribbons.size());
  state.counters["uiItems"] = static_cast<double>(frame.ui.size());
}
BENCHMARK(BM_PrepareSceneFrame)->Arg(1)->Arg(2)->ArgName("cameras")->Unit(benchmark::kMillisecond);

void BM_DrawSceneFrame(benchmark::State& state) {
  Context& c = Context::Get();
  c.minimap->SetActive(false);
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
