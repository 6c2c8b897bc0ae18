/*
 * Runs particle effects on the CPU, from play control through emission to motion. The public
 * controls apply a per-system step to this system and, on request, to its descendants; that step
 * changes the state and may start a cycle. Simulate first ages and moves the live particles, then
 * advances the cycle and emits what falls due. Live particles fill the first m_Count slots of
 * m_Particles, whose size is the capacity, so every change to either must keep m_Count within it.
 * Playing and emitting are separate: a system whose cycle is over stays Playing until its last
 * particle dies.
 */
#include "host/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/prefetch.h"
#include "host/core/transform.h"
#include "host/render/render_world.h"

namespace host {
namespace {

constexpr float k_Gravity = 9.81f;
// Shortest cycle a looping system runs, so a zero duration cannot spin the emission loop.
constexpr float k_MinLoopDuration = 0.05f;

// Depth first, a parent before its children. The walk also passes through entities without a
// system, so systems further down are still reached. The action must not add or remove children
// while their list is being walked.
template <typename Action>
void ForEachDescendantSystem(Transform& parent, Action& action) {
  for (Transform* child : parent.children()) {
    if (ParticleSystem* system = child->entity().GetComponent<ParticleSystem>()) action(*system);
    ForEachDescendantSystem(*child, action);
  }
}

}  // namespace

template <typename Action>
void ParticleSystem::ForEachInTree(bool withChildren, Action action) {
  action(*this);
  if (withChildren) ForEachDescendantSystem(transform(), action);
}

float ParticleSystem::Random01() {
  // xorshift32: each system has its own stream, so effects never disturb the game's random numbers.
  std::uint32_t x = m_RandomState;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  m_RandomState = x;
  // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1; the
  // largest is 16777215 / 16777216.
  return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

// Follows changes to maxParticles made while running, with a minimum of one slot. Lowering it to
// 20 with 50 particles alive keeps the first 20. Resizing may move the array, so no Particle
// reference may be held across this call.
void ParticleSystem::EnsureCapacity() {
  const auto capacity = static_cast<std::size_t>(std::max(main.maxParticles, 1));
  if (m_Particles.size() == capacity) return;
  m_Particles.resize(capacity);
  m_Count = std::min(m_Count, static_cast<int>(capacity));
}

void ParticleSystem::Awake() {
  // Mixing in the entity's slot gives systems that begin with the same state different streams.
  // Zero must be replaced, because xorshift maps it to itself and would return 0 for good.
  m_RandomState ^= handle().slot * 2654435761u;
  if (m_RandomState == 0) m_RandomState = 0x9E3779B9u;
  EnsureCapacity();
}

void ParticleSystem::OnEnable() {
  if (RenderWorld* world = RenderWorld::Of(*this)) world->Add(*this);
  // Applies on every enable, not just the first. It starts the cycle directly, so the play counter
  // does not move.
  if (main.playOnAwake) {
    m_Count = 0;
    StartCycle();
  }
}

void ParticleSystem::OnDisable() {
  if (RenderWorld* world = RenderWorld::Of(*this)) world->Remove(*this);
  m_Count = 0;
  m_Emitting = false;
  m_State = State::Stopped;
}

// Leaves the particles alone: callers that want an empty start reset m_Count themselves. Clearing
// the remainder keeps a fraction of a particle from the previous cycle out of this one.
void ParticleSystem::StartCycle() {
  m_State = State::Playing;
  m_Emitting = true;
  m_Time = 0.0f;
  m_EmitRemainder = 0.0f;
  m_DelayLeft = std::max(main.startDelay, 0.0f);
}

void ParticleSystem::PlayOne() {
  ++m_PlayCount;
  m_LastPlayPosition = transform().position();
  // Resuming keeps the cycle time, the remaining delay and the emitting flag, so a system paused
  // after its cycle ended finishes its particles without starting again.
  if (m_State == State::Paused) {
    m_State = State::Playing;
    return;
  }
  // A system that is still emitting carries on; one whose cycle is over (or that was stopped) starts
  // a new cycle, keeping the particles already in flight.
  if (m_State == State::Playing && m_Emitting) return;
  StartCycle();
}

// Particles in flight live on after a plain stop, since Simulate keeps moving them while any
// remain. Stopping a paused system therefore sets its particles moving again.
void ParticleSystem::StopOne(ParticleStopBehavior behavior) {
  ++m_StopCount;
  m_Emitting = false;
  m_State = State::Stopped;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) m_Count = 0;
}

// Does not touch the state, so a playing system goes on emitting.
void ParticleSystem::ClearOne() {
  ++m_ClearCount;
  m_Count = 0;
}

void ParticleSystem::PauseOne() {
  ++m_PauseCount;
  // A stopped system cannot be paused; its leftover particles keep moving.
  if (m_State == State::Playing) m_State = State::Paused;
}

void ParticleSystem::Play(bool withChildren) {
  ForEachInTree(withChildren, [](ParticleSystem& s) { s.PlayOne(); });
}
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachInTree(withChildren, [behavior](ParticleSystem& s) { s.StopOne(behavior); });
}
void ParticleSystem::Clear(bool withChildren) {
  ForEachInTree(withChildren, [](ParticleSystem& s) { s.ClearOne(); });
}
void ParticleSystem::Pause(bool withChildren) {
  ForEachInTree(withChildren, [](ParticleSystem& s) { s.PauseOne(); });
}

void ParticleSystem::PrefetchState() const {
  Prefetch(&main);
  Prefetch(&emission);
  Prefetch(&m_Particles);
  Prefetch(&m_State);
}

// Reads the vector's own pointer, which PrefetchState requests, so it pays to call that one
// earlier.
void ParticleSystem::PrefetchParticles() const {
  PrefetchRange(m_Particles.data(), static_cast<std::size_t>(m_Count) * sizeof(Particle));
}

bool ParticleSystem::isEmitting() const { return m_State == State::Playing && m_Emitting; }

// Counterpart of EmitterToSimulation: in either space one of the two is the identity and the other
// applies the entity's matrix. World particles are transformed once at birth and then ignore the
// entity's movement; Local ones are transformed when read and follow it.
glm::mat4 ParticleSystem::particleToWorld() const {
  if (main.simulationSpace == ParticleSimulationSpace::World) return glm::mat4(1.0f);
  return transform().localToWorldMatrix();
}

glm::mat4 ParticleSystem::EmitterToSimulation() const {
  if (main.simulationSpace == ParticleSimulationSpace::Local) return glm::mat4(1.0f);
  return transform().localToWorldMatrix();
}

// Works in any state and ignores emission.enabled. The capacity is ensured here because EmitOne
// drops particles when the array is full or still empty.
void ParticleSystem::Emit(int count) {
  EnsureCapacity();
  EmitMany(count);
}

void ParticleSystem::EmitMany(int count) {
  if (count <= 0) return;
  const glm::mat4 emitterToSimulation = EmitterToSimulation();
  for (int i = 0; i < count; ++i) EmitOne(emitterToSimulation);
}

void ParticleSystem::EmitOne(const glm::mat4& emitterToSimulation) {
  if (m_Count >= static_cast<int>(m_Particles.size())) return;  // full: maxParticles caps the system
  glm::vec3 position(0.0f);
  glm::vec3 direction(0.0f, 0.0f, 1.0f);
  // Picks z evenly in -1..1 and then an angle round the axis, which covers the sphere evenly. The
  // max keeps rounding from giving sqrt a negative number.
  const auto randomDirection = [this] {
    const float z = Random01() * 2.0f - 1.0f;
    const float a = Random01() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return glm::vec3(r * std::cos(a), r * std::sin(a), z);
  };
  switch (shape.shapeType) {
    case ParticleShapeType::Sphere:
    case ParticleShapeType::Hemisphere:
      direction = randomDirection();
      if (shape.shapeType == ParticleShapeType::Hemisphere) direction.z = std::abs(direction.z);
      // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a draw
      // of 0.125 lands at half the radius.
      position = direction * (shape.radius * std::cbrt(Random01()));
      break;
    case ParticleShapeType::Cone: {
      // A point on the base disc; its direction leans outwards in proportion to its distance from
      // the axis, up to the cone's angle at the rim.
      const float fraction = std::sqrt(Random01());
      const float a = Random01() * glm::two_pi<float>();
      const glm::vec2 radial(std::cos(a), std::sin(a));
      // The square root in `fraction` spreads points evenly over the disc: a draw of 0.25 lands at
      // half the radius. With an angle of 30 degrees, that point leans outwards by 15.
      position = glm::vec3(radial * (fraction * shape.radius), 0.0f);
      const float lean = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * fraction;
      direction = glm::vec3(radial * std::sin(lean), std::cos(lean));
      break;
    }
    // Centred on the emitter; the direction stays at its default, +z.
    case ParticleShapeType::Box:
      position = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * shape.boxSize;
      break;
    case ParticleShapeType::Point:
      direction = randomDirection();
      break;
  }
  // Randomness only ever reduces: a value of 5 with randomness 0.4 gives results between 3 and 5.
  const auto spread = [this](float value, float randomness) {
    return value * (1.0f - std::clamp(randomness, 0.0f, 1.0f) * Random01());
  };
  Particle& p = m_Particles[static_cast<std::size_t>(m_Count++)];
  p.position = glm::vec3(emitterToSimulation * glm::vec4(position, 1.0f));
  // A w of 0 leaves out the translation, as a direction needs. It is then normalised so that the
  // entity's scale does not change the speed; a scale of zero leaves a zero vector, hence the test
  // before dividing.
  const glm::vec3 along = glm::vec3(emitterToSimulation * glm::vec4(direction, 0.0f));
  const float alongLength = glm::length(along);
  p.velocity = (alongLength > 0.0f ? along / alongLength : along) * spread(main.startSpeed, main.startSpeedRandomness);
  p.age = 0.0f;
  // The floor keeps the lifetime above zero, because SizeOf and ColorOf divide by it.
  p.lifetime = std::max(spread(main.startLifetime, main.startLifetimeRandomness), 1e-4f);
  p.startSize = spread(main.startSize, main.startSizeRandomness);
  p.startColor = main.startColor;
  p.rotation = Random01() * glm::two_pi<float>();
  ++m_Emitted;
}

// Emits what falls due in one stretch of the cycle and carries fractions over in m_EmitRemainder.
// At 10 per second and steps of 0.016 s each step adds 0.16, so the seventh reaches 1.12, emits
// one and keeps 0.12.
void ParticleSystem::EmitOverSegment(float from, float step, bool includeEnd) {
  if (!emission.enabled) return;
  // The step is passed as such: (from + step) − from loses bits, and rates would come out short.
  m_EmitRemainder += std::max(emission.rateOverTime, 0.0f) * step;
  const float to = from + step;
  int due = 0;
  while (m_EmitRemainder >= 1.0f) {
    m_EmitRemainder -= 1.0f;
    ++due;
  }
  for (const ParticleBurst& burst : emission.bursts) {
    // The end is excluded so that a burst on the border of two segments fires once: one at 0.5
    // belongs to 0.5..0.75, not 0.25..0.5. includeEnd lets a one-shot system fire a burst placed
    // exactly at its duration, as no later segment would.
    const bool inside = burst.time >= from && (burst.time < to || (includeEnd && burst.time <= to));
    if (inside) due += std::max(burst.count, 0);
  }
  EmitMany(due);  // most steps of a slow emitter emit nothing and need no emitter matrix
}

void ParticleSystem::Simulate(float deltaTime) {
  if (m_State == State::Paused) return;
  if (m_State == State::Stopped && m_Count == 0) return;  // idle: nothing to move or emit
  const float dt = deltaTime * main.simulationSpeed;
  if (dt <= 0.0f) return;
  EnsureCapacity();

  glm::vec3 gravity(0.0f, -k_Gravity * main.gravityModifier, 0.0f);
  // Gravity points down in the world, so for Local particles it is turned into the entity's frame;
  // particleToWorld turns it back.
  if (main.simulationSpace == ParticleSimulationSpace::Local && main.gravityModifier != 0.0f)
    gravity = glm::inverse(transform().rotation()) * gravity;
  for (int i = 0; i < m_Count;) {
    Particle& p = m_Particles[static_cast<std::size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle fills the gap, and `i` stays put so that the moved one is updated
      // in this pass too. Removal is cheap but does not keep the particles in order.
      p = m_Particles[static_cast<std::size_t>(--m_Count)];
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }

  if (m_State == State::Playing && m_Emitting) {
    float remaining = dt;
    // Only the time left after the delay goes to emission: a delay of 0.3 in a step of 0.5 leaves
    // 0.2.
    if (m_DelayLeft > 0.0f) {
      const float waited = std::min(m_DelayLeft, remaining);
      m_DelayLeft -= waited;
      remaining -= waited;
    }
    if (m_DelayLeft > 0.0f) return;
    const float duration = main.loop ? std::max(main.duration, k_MinLoopDuration) : std::max(main.duration, 0.0f);
    // One step may span several cycles. With a looping duration of 1 at time 0.9, a step of 0.3
    // emits over 0.9..1, restarts at 0 and emits over 0..0.2. The second condition lets a one-shot
    // of zero duration fire its bursts even when the delay used up the whole step.
    while (m_Emitting && (remaining > 0.0f || m_Time >= duration)) {
      const float step = std::min(remaining, std::max(duration - m_Time, 0.0f));
      const bool reachesEnd = m_Time + step >= duration;
      EmitOverSegment(m_Time, step, reachesEnd && !main.loop);
      m_Time += step;
      remaining -= step;
      if (!reachesEnd) break;
      if (main.loop) m_Time = 0.0f;
      else m_Emitting = false;
    }
  }
  // Once stopped with no particles, later calls return at the top of Simulate.
  if (m_State == State::Playing && !m_Emitting && m_Count == 0) m_State = State::Stopped;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = p.age / p.lifetime;
  return p.startSize * (1.0f + (lifetime.endSize - 1.0f) * t);
}

// endColor works the same way, as a tint that grows from white, so a particle is born with exactly
// its startColor.
Color ParticleSystem::ColorOf(const Particle& p) const {
  const Color factor = Color::Lerp(Color::white(), lifetime.endColor, p.age / p.lifetime);
  return {p.startColor.r * factor.r, p.startColor.g * factor.g, p.startColor.b * factor.b, p.startColor.a * factor.a};
}

Bounds ParticleSystem::bounds() const {
  const glm::mat4 toWorld = particleToWorld();
  // Starts as a point at the entity, which is the whole result when no particles are alive.
  Bounds result(transform().position(), glm::vec3(0.0f));
  for (const Particle& p : particles()) {
    const glm::vec3 world = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
    result.Encapsulate(Bounds(world, glm::vec3(SizeOf(p))));
  }
  return result;
}

void ParticleSystem::Register(TypeRegistry& registry) {
  registry.Enum<ParticleSimulationSpace>("ParticleSimulationSpace", {{"Local", ParticleSimulationSpace::Local},
                                                                     {"World", ParticleSimulationSpace::World}});
  registry.Enum<ParticleShapeType>("ParticleShapeType", {{"Sphere", ParticleShapeType::Sphere},
                                                         {"Hemisphere", ParticleShapeType::Hemisphere},
                                                         {"Cone", ParticleShapeType::Cone},
                                                         {"Box", ParticleShapeType::Box},
                                                         {"Point", ParticleShapeType::Point}});
  // AtMost sits on the fields that drive work or memory: burst counts and rateOverTime set how
  // often the emission loops run, and maxParticles sizes the array.
  registry.Record<ParticleBurst>("ParticleBurst").Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count, AtMost{100000});
  registry.Record<ParticleMainModule>("ParticleMainModule")
      .Field("duration", &ParticleMainModule::duration)
      .Field("loop", &ParticleMainModule::loop)
      .Field("playOnAwake", &ParticleMainModule::playOnAwake)
      .Field("startDelay", &ParticleMainModule::startDelay)
      .Field("startLifetime", &ParticleMainModule::startLifetime)
      .Field("startLifetimeRandomness", &ParticleMainModule::startLifetimeRandomness)
      .Field("startSpeed", &ParticleMainModule::startSpeed)
      .Field("startSpeedRandomness", &ParticleMainModule::startSpeedRandomness)
      .Field("startSize", &ParticleMainModule::startSize)
      .Field("startSizeRandomness", &ParticleMainModule::startSizeRandomness)
      .Field("startColor", &ParticleMainModule::startColor)
      .Field("gravityModifier", &ParticleMainModule::gravityModifier)
      .Field("simulationSpeed", &ParticleMainModule::simulationSpeed)
      .Field("simulationSpace", &ParticleMainModule::simulationSpace)
      .Field("maxParticles", &ParticleMainModule::maxParticles, AtMost{100000});
  registry.Record<ParticleEmissionModule>("ParticleEmissionModule")
      .Field("enabled", &ParticleEmissionModule::enabled)
      .Field("rateOverTime", &ParticleEmissionModule::rateOverTime, AtMost{100000})
      .Field("bursts", &ParticleEmissionModule::bursts);
  registry.Record<ParticleShapeModule>("ParticleShapeModule")
      .Field("shapeType", &ParticleShapeModule::shapeType)
      .Field("radius", &ParticleShapeModule::radius)
      .Field("angle", &ParticleShapeModule::angle)
      .Field("boxSize", &ParticleShapeModule::boxSize);
  registry.Record<ParticleLifetimeModule>("ParticleLifetimeModule")
      .Field("endColor", &ParticleLifetimeModule::endColor)
      .Field("endSize", &ParticleLifetimeModule::endSize)
      .Field("additive", &ParticleLifetimeModule::additive);
  // Data binds to versions without parameters, since a member pointer does not carry default
  // arguments; the casts select that signature.
  registry.Type<ParticleSystem>("ParticleSystem")
      .Base<Behaviour>()
      .Field("main", &ParticleSystem::main)
      .Field("emission", &ParticleSystem::emission)
      .Field("shape", &ParticleSystem::shape)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::PlayFromData))
      .Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::StopFromData))
      .Method("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::ClearFromData));
}

}  // namespace host
