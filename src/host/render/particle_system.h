#pragma once
// ParticleSystem: emits and simulates particles that the client draws as camera-facing squares.
//
// Playing: Play() starts (or resumes) the system; it emits for main.duration seconds (again and again
// with main.loop) at emission.rateOverTime particles per second plus its bursts, while
// emission.enabled. Stop() ends emission and lets live particles finish their lives (or clears them
// with StopBehavior::StopEmittingAndClear); Clear() removes live particles; Pause() freezes it.
// Play, Stop, Clear and Pause act on the child systems too unless asked otherwise, as effects are
// usually a small tree of systems. With main.playOnAwake the system plays each time it is enabled
// (a pooled effect restarts when it is reused); disabling it clears its particles.
//
// Simulation: the render world steps every enabled system once per frame after LateUpdate, on game
// time (a time scale of 0 freezes particles). Particles live in a fixed array of main.maxParticles,
// made when the system wakes: emitting and simulating never allocate. With
// SimulationSpace::Local the particle positions are in the entity's space (they move with it); with
// World they stay where they were emitted. particleToWorld() maps them to the world for drawing.
//
// Recording: counts of Play/Stop/Clear/Pause calls and the position of the last Play, for tests.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/render/bounds.h"

namespace host {

class RenderWorld;
class TypeRegistry;

enum class ParticleSimulationSpace : std::uint8_t { Local, World };
enum class ParticleShapeType : std::uint8_t { Sphere, Hemisphere, Cone, Box, Point };
enum class ParticleStopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
};

struct ParticleMainModule {
  float duration = 5.0f;  // seconds of one cycle
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  float startLifetime = 5.0f;  // seconds
  float startLifetimeRandomness = 0.0f;  // 0..1: lifetimes spread down to (1 − r) × startLifetime
  float startSpeed = 5.0f;  // metres per second along the shape's direction
  float startSpeedRandomness = 0.0f;
  float startSize = 1.0f;  // metres
  float startSizeRandomness = 0.0f;
  Color startColor = Color::white();
  float gravityModifier = 0.0f;  // × 9.81 m/s² downwards
  float simulationSpeed = 1.0f;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float radius = 1.0f;  // metres (Sphere, Hemisphere, Cone base)
  float angle = 25.0f;  // degrees of the cone's opening
  glm::vec3 boxSize{1.0f};
};

// How particles change over their life (multipliers of their start values at the end of life).
struct ParticleLifetimeModule {
  Color endColor = Color::white();  // the start colour is multiplied by white → endColor
  float endSize = 1.0f;
  bool additive = false;  // glow-like blending
};

struct Particle {
  glm::vec3 position{0.0f};  // in the simulation space
  glm::vec3 velocity{0.0f};
  float age = 0.0f;  // seconds
  float lifetime = 1.0f;
  float startSize = 1.0f;
  Color startColor = Color::white();
  float rotation = 0.0f;  // radians about the view axis
};

class ParticleSystem : public Behaviour {
 public:
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Emits `count` particles at once (whether playing or not).
  void Emit(int count);
  // Steps the simulation by `deltaTime` seconds (the render world calls it every frame; tests may too).
  void Simulate(float deltaTime);

  // Playing (emitting, or waiting for its live particles to finish after a non-looping cycle).
  bool isPlaying() const { return m_State == State::Playing; }
  bool isEmitting() const;
  bool isPaused() const { return m_State == State::Paused; }
  bool isStopped() const { return m_State == State::Stopped && m_Count == 0; }
  int particleCount() const { return m_Count; }
  float time() const { return m_Time; }  // seconds into the current cycle

  // The live particles, for drawing: positions in the simulation space.
  std::span<const Particle> particles() const { return {m_Particles.data(), static_cast<std::size_t>(m_Count)}; }
  glm::mat4 particleToWorld() const;
  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;
  Bounds bounds() const;

  // Recorded calls.
  int playCount() const { return m_PlayCount; }
  int stopCount() const { return m_StopCount; }
  int clearCount() const { return m_ClearCount; }
  int pauseCount() const { return m_PauseCount; }
  std::uint64_t emittedCount() const { return m_Emitted; }
  const glm::vec3& lastPlayPosition() const { return m_LastPlayPosition; }

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleLifetimeModule lifetime;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeRegistry& registry);

 private:
  friend class RenderWorld;
  enum class State : std::uint8_t { Stopped, Playing, Paused };

  // Configured events call these (children included).
  void PlayFromData() { Play(); }
  void StopFromData() { Stop(); }
  void ClearFromData() { Clear(); }

  void PlayOne();
  void StopOne(ParticleStopBehavior behavior);
  void ClearOne();
  void PauseOne();
  template <typename Action>
  void ForEachInTree(bool withChildren, Action action);
  void EnsureCapacity();
  void EmitOne(const glm::mat4& emitterToSimulation);
  void EmitMany(int count);
  void EmitOverSegment(float from, float step, bool includeEnd);
  void StartCycle();
  float Random01();
  // For the render world's loop: the object's state first, its live particles once that is in.
  void PrefetchState() const;
  void PrefetchParticles() const;
  glm::mat4 EmitterToSimulation() const;

  std::vector<Particle> m_Particles;  // capacity main.maxParticles; the first m_Count are live
  int m_Count = 0;
  State m_State = State::Stopped;
  bool m_Emitting = false;  // within a cycle (cleared after a non-looping cycle or by Stop)
  float m_Time = 0.0f;
  float m_DelayLeft = 0.0f;
  float m_EmitRemainder = 0.0f;
  std::uint32_t m_RandomState = 0x9E3779B9u;
  int m_RenderIndex = -1;

  int m_PlayCount = 0;
  int m_StopCount = 0;
  int m_ClearCount = 0;
  int m_PauseCount = 0;
  std::uint64_t m_Emitted = 0;
  glm::vec3 m_LastPlayPosition{0.0f};
};

}  // namespace host
