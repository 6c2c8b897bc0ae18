// The media models' per-frame cost: thousands of particle systems, trails and animators stepping
// inside the engine's frame, with the heap allocations of the measured frames counted (the target
// is none).

#include <benchmark/benchmark.h>

#include "host/animation/animation.h"
#include "host/animation/animator.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/render/particle_system.h"
#include "host/render/render_world.h"
#include "host/render/trail_renderer.h"
#include "support/allocation_counter.h"

namespace {

// The fixed step handed to the engine here and reused by Circler, so frame counts turn straight
// into time: 60 frames are one second.
constexpr float k_Frame = 1.0f / 60.0f;

// Muzzle flashes, smoke and sparks: looping emitters plus a burst every cycle, about 40 live
// particles each in steady state.
void AddEffect(host::Engine& engine, int index) {
  host::Entity& entity = engine.CreateEntity("Effect");
  // Kept inactive while the emitter is set up, so the activation at the end finds all its settings
  // in place.
  entity.SetActive(false);
  // Fifty to a row: index 123 lands at x = 23, z = 2.
  entity.transform().set_position({static_cast<float>(index % 50), 0.0f, static_cast<float>(index / 50)});
  auto& system = entity.AddComponent<host::ParticleSystem>();
  system.main.duration = 1.0f;
  system.main.startLifetime = 1.0f;
  system.main.startSpeed = 2.0f;
  system.main.gravityModifier = 0.3f;
  // Leaves headroom over the steady load: 30 per second living 1 s, plus a burst of 10, makes 40,
  // so the cap does not cut emission.
  system.main.maxParticles = 64;
  system.main.simulationSpace = index % 2 ? host::ParticleSimulationSpace::World : host::ParticleSimulationSpace::Local;
  system.emission.rateOverTime = 30.0f;
  system.emission.bursts = {{.time = 0.0f, .count = 10}};
  // Space alternates by 2 and shape by 3, so the mix repeats every six effects: index 0 is a local
  // sphere, 1 a world cone, 3 a world sphere.
  system.shape.shapeType = index % 3 ? host::ParticleShapeType::Cone : host::ParticleShapeType::Sphere;
  entity.SetActive(true);
}

void BM_ParticleSystemsTicking(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::Engine engine;
  const auto systems = static_cast<int>(state.range(0));
  for (int i = 0; i < systems; ++i) AddEffect(engine, i);
  engine.StepFrames(120, k_Frame);  // two cycles: every store has reached its steady size

  std::uint64_t allocations = 0;
  for (auto _ : state) {
    // A fresh scope per iteration takes its start count just before the step, so the setup and
    // warm-up above stay out of the total.
    bench_support::AllocationScope scope;
    engine.Step(k_Frame);
    allocations += scope.count();
  }
  // Summed once after the loop, so the counter shows the live particles after the last frame, not
  // an average.
  std::size_t particles = 0;
  for (const host::ParticleSystem* system : host::RenderWorld::Current()->particleSystems())
    particles += static_cast<std::size_t>(system->particleCount());
  state.counters["particles"] = static_cast<double>(particles);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParticleSystemsTicking)->Arg(2000)->Unit(benchmark::kMillisecond);

// Projectiles with trails flying in circles, each recording and expiring points every frame.
struct Circler : host::Behaviour {
  float phase = 0.0f;
  void Update() override {
    // Advances 0.05 rad a frame, which on a radius of 5 is about 0.25 units of travel and a full
    // circle in about 2.1 s.
    phase += k_Frame * 3.0f;
    transform().set_position({std::cos(phase) * 5.0f, 1.0f, std::sin(phase) * 5.0f});
  }
};

void BM_TrailsRecording(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::Engine engine;
  const auto trails = static_cast<int>(state.range(0));
  for (int i = 0; i < trails; ++i) {
    host::Entity& entity = engine.CreateEntity("Missile");
    // Starting angles one radian apart spread the missiles around the shared circle.
    entity.AddComponent<Circler>().phase = static_cast<float>(i);
    auto& trail = entity.AddComponent<host::TrailRenderer>();
    trail.time = 0.3f;
    // Well below the 0.25 units a missile covers per frame, so the distance threshold does not
    // hold back a frame's point.
    trail.minVertexDistance = 0.05f;
  }
  // One second is more than three times the 0.3 s trail time, so points are already expiring when
  // counting starts.
  engine.StepFrames(60, k_Frame);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    bench_support::AllocationScope scope;
    engine.Step(k_Frame);
    allocations += scope.count();
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TrailsRecording)->Arg(2000)->Unit(benchmark::kMillisecond);

// Animators set every frame (as the reward button's triggers are), legacy clips looping with an
// event each cycle, and sources firing one-shots.
struct Driver : host::Behaviour {
  // The three pointers are borrowed, and Update uses them unchecked, so they must be set before
  // the first step.
  host::Animator* animator = nullptr;
  host::AudioSource* source = nullptr;
  host::AudioClip* clip = nullptr;
  int frame = 0;
  void Update() override {
    // The increment comes first, so frame 1 sets "activate" and frame 2 "deactivate"; the lines
    // below use the new value.
    animator->SetTrigger(++frame % 2 ? "activate" : "deactivate");
    animator->SetInteger("AniIndex", frame % 9);
    // Drivers created together count in step, so their one-shots all fall on the same frame, every
    // half second.
    if (frame % 30 == 0) source->PlayOneShot(clip, 0.5f);
  }
  void Beat() {}
};

void BM_AnimatorsAndSources(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::Engine engine;
  // One clip shared by all the drivers; at 0.1 s it is shorter than the half second between
  // one-shots.
  host::AudioClip& tick = host::AudioClipLibrary::Current().Add("tick", 0.1f);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    host::Entity& entity = engine.CreateEntity("Button");
    auto& animator = entity.AddComponent<host::Animator>();
    animator.states = {{.name = "Idle", .length = 1.0f, .loop = true, .next = {}, .clip = {}},
                       {.name = "Glow", .length = 0.5f, .loop = false, .next = "Idle", .clip = {}}};
    // The one transition: "activate" leads to Glow, which runs 0.5 s without looping and names
    // Idle as its next state.
    animator.transitions = {{.from = {}, .to = "Glow", .parameter = "activate",
                             .mode = host::AnimatorConditionMode::Trigger, .value = 0.0f}};
    auto& source = entity.AddComponent<host::AudioSource>();
    source.playOnAwake = false;
    auto& driver = entity.AddComponent<Driver>();
    driver.animator = &animator;
    driver.source = &source;
    driver.clip = &tick;
  }
  // Takes each driver through frames 30 and 60, so two rounds of one-shots have been played before
  // counting begins.
  engine.StepFrames(60, k_Frame);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    bench_support::AllocationScope scope;
    engine.Step(k_Frame);
    allocations += scope.count();
  }
  // An average over all frames: 30 allocations made on every 30th frame would read as about 1.
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimatorsAndSources)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
