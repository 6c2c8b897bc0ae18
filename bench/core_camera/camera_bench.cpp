// The level camera's per-frame cost: the rig's frame (bounds from three floor rays and two pose
// changes, smoothing, the look-at) with both camera schemes polling (edge pan, keyboard pan, zoom
// decay, flick) and an elastic zoom decaying; and the whole-map fit a screen resize costs.
// A frame must not touch the heap.

#include <benchmark/benchmark.h>

#include "core/camera/camera_rig.h"
#include "core/input/camera_input_scheme.h"
#include "core/input/input_controller.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/input/input_system.h"
#include "host/input/screen.h"
#include "host/render/camera.h"
#include "support/allocation_counter.h"

namespace {

using Core::Camera::CameraRig;

struct LevelCamera {
  host::Engine engine;
  CameraRig* rig = nullptr;

  LevelCamera() {
    host::Screen::SetSize(1280, 720);
    host::InputSystem::Of(engine).set_mousePresent(true);
    host::Entity& angle = engine.CreateEntity("ZoomedAngle");
    angle.transform().set_eulerAngles({52.0f, 0.0f, 0.0f});
    host::Entity& entity = engine.CreateEntity("Main Camera");
    entity.SetActive(false);
    entity.transform().set_position({0.0f, 36.0f, -26.0f});
    entity.transform().set_eulerAngles({58.0f, 0.0f, 0.0f});
    entity.AddComponent<host::Camera>().fieldOfView = 55.0f;
    rig = &entity.AddComponent<CameraRig>();
    rig->zoomedCamAngle = &angle.transform();
    rig->mapSize = {-32.0f, -22.0f, 64.0f, 44.0f};
    rig->lookDampFactor = 0.08f;
    rig->movementDampFactor = 0.12f;
    rig->furthestZoomShowsWholeMap = true;
    entity.AddComponent<Core::Input::InputController>();
    entity.AddComponent<Core::Input::KeyboardMouseInput>().cameraRig = rig;
    entity.AddComponent<Core::Input::TouchInput>().cameraRig = rig;
    entity.SetActive(true);
    engine.StepFrames(2, 1.0f / 60.0f);
    // The cursor in the left edge band: the edge pan runs every frame.
    host::InputSystem::Of(engine).Feed(host::InputEvent::Move({8.0f, 360.0f}));
    engine.StepFrames(2, 1.0f / 60.0f);
  }
};

void BM_CameraFrame(benchmark::State& state) {
  LevelCamera level;
  bench_support::AllocationScope allocations;
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % 60 == 0) level.rig->SetZoom(level.rig->furthestZoom + 20.0f);  // an overshoot to decay
    if (frames % 240 == 0) level.rig->PanTo({20.0f, 0.0f, 10.0f});
    level.engine.Step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations per frame"] =
      static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CameraFrame);

void BM_WholeMapZoomFit(benchmark::State& state) {
  LevelCamera level;
  for (auto _ : state) benchmark::DoNotOptimize(level.rig->CalculateWholeMapZoom());
}
BENCHMARK(BM_WholeMapZoomFit);

}  // namespace

BENCHMARK_MAIN();
