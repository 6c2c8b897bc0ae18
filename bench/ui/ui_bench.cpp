// The interface's hot paths over a crowded menu of 500 widgets (buttons with an image and a label,
// in 25 panels laid out by grid groups; 1 026 rectangles, 1 025 graphics): the event system's hit
// test; bringing the interface up to date when nothing changed, after typical changes (a tint, a
// panel moved, a panel laid out again, the whole menu faded) and from scratch; whole frames.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/allocation_counter.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/input/input_system.h"
#include "host/input/screen.h"
#include "host/ui/button.h"
#include "host/ui/canvas.h"
#include "host/ui/canvas_group.h"
#include "host/ui/events/event_system.h"
#include "host/ui/events/pointer_input_module.h"
#include "host/ui/image.h"
#include "host/ui/layout/layout_group.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"
#include "host/ui/ui_system.h"

namespace {

constexpr int k_Panels = 25;
constexpr int k_ButtonsPerPanel = 20;  // 500 buttons, 1 000 graphics

struct CrowdedMenu {
  host::Engine engine;
  std::vector<glm::vec2> points;
  host::CanvasGroup* group = nullptr;
  std::vector<host::RectTransform*> panels;
  std::vector<host::GridLayoutGroup*> grids;
  std::vector<host::Image*> images;

  CrowdedMenu() {
    host::Log::SetConsoleEnabled(false);
    host::Screen::SetSize(1280, 720);
    host::Entity& events = engine.CreateEntity("EventSystem");
    events.AddComponent<host::EventSystem>();
    events.AddComponent<host::PointerInputModule>();
    host::Entity& canvas = engine.CreateEntity("Canvas");
    canvas.AddComponent<host::RectTransform>();
    canvas.AddComponent<host::Canvas>();
    group = &canvas.AddComponent<host::CanvasGroup>();
    for (int p = 0; p < k_Panels; ++p) {
      host::Entity& panel = engine.CreateEntity("Panel" + std::to_string(p), &canvas.transform());
      host::RectTransform& rect = panel.AddComponent<host::RectTransform>();
      panels.push_back(&rect);
      rect.set_anchorMin({0, 0});
      rect.set_anchorMax({0, 0});
      rect.set_pivot({0, 0});
      rect.set_anchoredPosition({static_cast<float>(p % 5) * 250.0f + 10.0f, static_cast<float>(p / 5) * 140.0f + 10.0f});
      rect.set_sizeDelta({240, 130});
      panel.AddComponent<host::Image>();
      auto& grid = panel.AddComponent<host::GridLayoutGroup>();
      grids.push_back(&grid);
      grid.cellSize = {44, 28};
      grid.spacing = {4, 4};
      grid.constraint = host::GridConstraint::FixedColumnCount;
      grid.constraintCount = 5;
      for (int b = 0; b < k_ButtonsPerPanel; ++b) {
        host::Entity& button = engine.CreateEntity("Button", &panel.transform());
        button.AddComponent<host::RectTransform>();
        images.push_back(&button.AddComponent<host::Image>());
        button.AddComponent<host::Button>();
        host::Entity& label = engine.CreateEntity("Label", &button.transform());
        host::RectTransform& labelRect = label.AddComponent<host::RectTransform>();
        labelRect.set_anchorMin({0, 0});
        labelRect.set_anchorMax({1, 1});
        labelRect.set_sizeDelta({0, 0});
        label.AddComponent<host::Text>().text = "Buy";
      }
    }
    engine.Step(1.0f / 60.0f);
    std::uint32_t seed = 12345;
    for (int i = 0; i < 1024; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const float x = static_cast<float>(seed % 1280u);
      seed = seed * 1664525u + 1013904223u;
      points.push_back({x, static_cast<float>(seed % 720u)});
    }
  }
  host::UiSystem& ui() { return host::UiSystem::Of(engine); }
};

void BM_HitTestTopmost500(benchmark::State& state) {
  CrowdedMenu menu;
  host::UiSystem& ui = menu.ui();
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const host::RaycastResult hit = ui.Raycast(menu.points[i++ & 1023]);
    hits += hit.isValid();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["targets"] = static_cast<double>(ui.raycastTargetCount());
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTestTopmost500)->Unit(benchmark::kMicrosecond);

void BM_HitTestAll500(benchmark::State& state) {
  CrowdedMenu menu;
  host::UiSystem& ui = menu.ui();
  std::vector<host::RaycastResult> results;
  results.reserve(16);
  std::size_t i = 0;
  bench_support::AllocationScope allocations;
  for (auto _ : state) benchmark::DoNotOptimize(ui.RaycastAll(menu.points[i++ & 1023], results));
  state.counters["allocations"] = static_cast<double>(allocations.count());
}
BENCHMARK(BM_HitTestAll500)->Unit(benchmark::kMicrosecond);

// What an update did, as counters (per iteration).
void Report(benchmark::State& state, host::UiSystem& ui, const bench_support::AllocationScope& allocations) {
  const host::UiUpdateStats& stats = ui.lastUpdateStats();
  state.counters["nodes_updated"] = stats.nodesUpdated;
  state.counters["entries_updated"] = stats.entriesUpdated;
  state.counters["layouts_run"] = stats.layoutsRun;
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
}

// Nothing changed: what a still menu costs per frame.
void BM_UpdateStill500(benchmark::State& state) {
  CrowdedMenu menu;
  host::UiSystem& ui = menu.ui();
  ui.Rebuild();
  bench_support::AllocationScope allocations;
  for (auto _ : state) ui.Rebuild();
  Report(state, ui, allocations);
  state.counters["draw_entries"] = static_cast<double>(ui.drawList().size());
}
BENCHMARK(BM_UpdateStill500)->Unit(benchmark::kMicrosecond);

// One button's tint changes (hover).
void BM_UpdateOneTint500(benchmark::State& state) {
  CrowdedMenu menu;
  host::UiSystem& ui = menu.ui();
  ui.Rebuild();
  std::size_t i = 0;
  bench_support::AllocationScope allocations;
  for (auto _ : state) {
    const std::size_t n = menu.images.size();
    const bool highlighted = (i / n) % 2 == 0;  // every button in turn, then back
    menu.images[i++ % n]->CrossFadeColor(highlighted ? host::Color(0.9f, 0.9f, 0.9f, 1) : host::Color::white());
    ui.Rebuild();
  }
  Report(state, ui, allocations);
}
BENCHMARK(BM_UpdateOneTint500)->Unit(benchmark::kMicrosecond);

// One panel of 20 buttons moves (a panel following a tower).
void BM_UpdateMovePanel500(benchmark::State& state) {
  CrowdedMenu menu;
  host::UiSystem& ui = menu.ui();
  ui.Rebuild();
  float x = 10.0f;
  bench_support::AllocationScope allocations;
  for (auto _ : state) {
    x = x > 20.0f ? 10.0f : x + 1.0f;
    menu.panels[12]->set_anchoredPosition({x + 500.0f, 290.0f});
    ui.Rebuild();
  }
  Report(state, ui, allocations);
}
BENCHMARK(BM_UpdateMovePanel500)->Unit(benchmark::kMicrosecond);

// One panel's grid changes its spacing: its 20 cells are laid out again.
void BM_UpdateRelayoutPanel500(benchmark::State& state) {
  CrowdedMenu menu;
  host::UiSystem& ui = menu.ui();
  ui.Rebuild();
  float spacing = 4.0f;
  bench_support::AllocationScope allocations;
  for (auto _ : state) {
    spacing = spacing > 5.0f ? 4.0f : spacing + 0.5f;
    menu.grids[7]->spacing = {spacing, spacing};
    ui.Rebuild();
  }
  Report(state, ui, allocations);
}
BENCHMARK(BM_UpdateRelayoutPanel500)->Unit(benchmark::kMicrosecond);

// The whole menu fades (a canvas group over everything): every entry is recoloured.
void BM_UpdateFadeWholeMenu500(benchmark::State& state) {
  CrowdedMenu menu;
  host::UiSystem& ui = menu.ui();
  ui.Rebuild();
  bench_support::AllocationScope allocations;
  for (auto _ : state) {
    menu.group->alpha = menu.group->alpha > 0.5f ? 0.4f : 0.9f;
    ui.Rebuild();
  }
  Report(state, ui, allocations);
}
BENCHMARK(BM_UpdateFadeWholeMenu500)->Unit(benchmark::kMicrosecond);

// Built from scratch (what every frame cost before updates were incremental; now: a page shown).
void BM_FullRebuild500(benchmark::State& state) {
  CrowdedMenu menu;
  host::UiSystem& ui = menu.ui();
  ui.Rebuild();
  bench_support::AllocationScope allocations;
  for (auto _ : state) {
    ui.MarkChanged();
    ui.Rebuild();
  }
  Report(state, ui, allocations);
}
BENCHMARK(BM_FullRebuild500)->Unit(benchmark::kMicrosecond);

// A whole frame of the engine with the menu standing still.
void BM_FrameStill500(benchmark::State& state) {
  CrowdedMenu menu;
  for (auto _ : state) menu.engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameStill500)->Unit(benchmark::kMicrosecond);

// A whole frame with the mouse moving over the menu: input, rebuild, hover events, late rebuild.
void BM_FrameWithMovingMouse500(benchmark::State& state) {
  CrowdedMenu menu;
  host::InputSystem& input = host::InputSystem::Of(menu.engine);
  std::size_t i = 0;
  for (auto _ : state) {
    input.Feed(host::InputEvent::Move(menu.points[i++ & 1023]));
    menu.engine.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_FrameWithMovingMouse500)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
