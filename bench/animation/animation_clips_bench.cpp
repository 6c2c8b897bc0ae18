// Playing clips with curves: 200 menu widgets, each sliding, fading, tinting and turning with a
// looping four-curve clip, sampled inside the engine's frame, with the heap allocations of the
// measured frames counted (the target is none).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "host/animation/animation.h"
#include "host/animation/animation_clip_data.h"
#include "host/animation/register_animation_types.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/ui/canvas_group.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "support/allocation_counter.h"

namespace {

// Ninety of these steps make 1.5 s, the length of the clip, which is why the start times below
// wrap at 90: widget 89 starts at about 1.48 s and widget 90 at 0 again.
constexpr float k_Frame = 1.0f / 60.0f;

// The number of values depends on the property: two for a position, one for alpha, three for a
// rotation, four for a colour.
host::ClipKey Key(float time, std::vector<float> value, host::Ease ease) { return {time, std::move(value), ease}; }

// With PingPong the 1.5 s clip runs forward and then back, so a full cycle takes 3 s, or 180
// frames.
std::unique_ptr<host::AnimationClipData> MakeClip() {
  auto data = std::make_unique<host::AnimationClipData>();
  data->length = 1.5f;
  data->wrapMode = host::WrapMode::PingPong;
  data->curves = {
      {"", host::AnimatedProperty::AnchoredPosition,
       {Key(0.0f, {0, -40}, host::Ease::Cubic), Key(0.5f, {0, 0}, host::Ease::EaseOut), Key(1.5f, {20, 0}, host::Ease::Linear)}},
      {"", host::AnimatedProperty::Alpha, {Key(0.0f, {0}, host::Ease::EaseOut), Key(0.5f, {1}, host::Ease::Linear)}},
      {"Icon", host::AnimatedProperty::Color,
       {Key(0.0f, {1, 0.4f, 0.2f, 1}, host::Ease::EaseInOut), Key(1.5f, {1, 1, 1, 1}, host::Ease::Linear)}},
      {"Icon", host::AnimatedProperty::Rotation, {Key(0.0f, {0, 0, -10}, host::Ease::EaseInOut), Key(1.5f, {0, 0, 10}, host::Ease::Linear)}},
  };
  // The name must match the method registered for Receiver below, since the event finds its target
  // by this string.
  data->events = {{.time = 0.5f, .functionName = "Arrived", .stringParameter = {}, .floatParameter = 0.0f, .intParameter = 0}};
  return data;
}

class Receiver : public host::Behaviour {
 public:
  int arrivals = 0;
  void Arrived() { ++arrivals; }
};

void BM_PlayingClips(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::TypeRegistry& registry = host::TypeRegistry::Global();
  host::RegisterAnimationTypes(registry);
  // The library may run this function several times, for each argument and while it settles the
  // iteration count. The function's own address serves as a unique key, so that Receiver is
  // registered once.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&BM_PlayingClips), [](host::TypeRegistry& r) {
    r.Type<Receiver>("Bench.Receiver").Base<host::Behaviour>().Method("Arrived", &Receiver::Arrived);
  });
  host::Engine engine;
  const std::unique_ptr<host::AnimationClipData> data = MakeClip();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    host::Entity& panel = engine.CreateEntity("Panel");
    panel.AddComponent<host::RectTransform>();
    panel.AddComponent<host::CanvasGroup>();
    host::Entity& icon = engine.CreateEntity("Icon");
    icon.transform().SetParent(&panel.transform(), false);
    icon.AddComponent<host::RectTransform>();
    icon.AddComponent<host::Image>();
    panel.AddComponent<Receiver>();
    auto& animation = panel.AddComponent<host::Animation>();
    host::AnimationClip clip;
    clip.name = "Idle";
    // All widgets share one clip through a plain pointer, so data must stay alive while frames are
    // stepped.
    clip.data = data.get();
    animation.AddClip(clip);
    animation.Play("Idle");
    // Spread the clips over their cycle, as widgets started at different moments are.
    animation["Idle"]->set_time(static_cast<float>(i % 90) * k_Frame);
  }
  // These 120 frames are 2 s, enough for every clip to pass its event or its turning point before
  // counting starts, so that first-use allocations stay out of the result.
  engine.StepFrames(120, k_Frame);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    // The scope opens just before the step and is read right after it, so only allocations made by
    // the frame count.
    bench_support::AllocationScope scope;
    engine.Step(k_Frame);
    allocations += scope.count();
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
// Ten times the widgets shows how the frame cost grows with their number.
BENCHMARK(BM_PlayingClips)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
