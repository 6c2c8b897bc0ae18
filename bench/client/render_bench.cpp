// Frame cost of a crowded level on the software renderer: the CPU half (bucketing instances, building
// shadow, particle and ribbon vertices) and the whole frame including the GPU (glFinish).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "client/platform/gl_window.h"
#include "client/render/renderer.h"
#include "client/scene/quality_reader.h"
#include "crowded_frame.h"
#include "host/render/render_settings.h"

namespace {

// One window and renderer, built on the first Get() and shared by both benchmarks. The window is
// declared first, so it is created before the renderer and destroyed after it.
struct Context {
  std::unique_ptr<client::GlWindow> window;
  std::unique_ptr<client::Renderer> renderer;
  static Context& Get() {
    static Context context = [] {
      Context c;
      // A driver chosen by the caller is kept. This has to run before the window is created, since
      // the video driver is picked up then.
      if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
      c.window = std::make_unique<client::GlWindow>(
          client::WindowOptions{.width = 64, .height = 64, .visible = false, .vsync = false});
      c.renderer = std::make_unique<client::Renderer>(client::RendererOptions{});
      return c;
    }();
    return context;
  }
};

void BM_PrepareCrowdedFrame(benchmark::State& state) {
  Context& c = Context::Get();
  const client::RenderFrame frame = bench::MakeCrowdedFrame(1280, 720, 0.0f);
  for (auto _ : state) {
    c.renderer->scene().Prepare(frame);
    benchmark::ClobberMemory();
  }
  // Comes to 4801 for this frame, one for each mesh entry.
  state.counters["instances"] = static_cast<double>(frame.meshes.size());
}
BENCHMARK(BM_PrepareCrowdedFrame)->Unit(benchmark::kMillisecond);

void BM_RenderCrowdedFrame(benchmark::State& state) {
  Context& c = Context::Get();
  const client::RenderFrame frame =
      bench::MakeCrowdedFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0.0f);
  c.renderer->Draw(frame);  // warm: glyphs, sprites, buffers
  glFinish();
  // glFinish waits until the GL work is done; without it an iteration could end with drawing still
  // queued.
  for (auto _ : state) {
    c.renderer->Draw(frame);
    glFinish();
  }
  state.counters["drawCalls"] = c.renderer->stats().drawCalls;
  state.counters["instances"] = c.renderer->stats().meshInstances;
}
// The second size has a quarter of the pixels but the same meshes, which separates fill cost from
// per-instance cost. Real time also counts waiting and work on other threads.
BENCHMARK(BM_RenderCrowdedFrame)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond)->UseRealTime();

// The same crowded frame at each graphics quality level (0 Very Low ... 5 Ultra), post-processing on:
// what the shadow map, multisampling, resolution scale and the post pass cost together.
void BM_RenderCrowdedFrameAtQuality(benchmark::State& state) {
  Context& c = Context::Get();
  host::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  host::QualitySettings::set_postProcessing(true);
  client::RenderFrame frame = bench::MakeCrowdedFrame(1280, 720, 0.0f);
  frame.quality = client::ReadQuality();
  c.renderer->Draw(frame);
  glFinish();
  for (auto _ : state) {
    c.renderer->Draw(frame);
    glFinish();
  }
  state.counters["drawCalls"] = c.renderer->stats().drawCalls;
  state.counters["shadowCasters"] = c.renderer->stats().shadowCasters;
}
BENCHMARK(BM_RenderCrowdedFrameAtQuality)->DenseRange(0, 5)->ArgName("level")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
