/*
 * Runs a pooled particle loop: the fountain's repeating timer calls Launch, which takes a burst of
 * sparks from the pool and places them at the fountain. Each spark picks a velocity when enabled,
 * moves in Update, and returns itself to the pool when its routine ends. The fountain keeps no
 * reference to launched sparks, only a running count.
 */
#include "samples/spark_fountain.h"

#include "core/utilities/poolable.h"
#include "core/utilities/register_types.h"
#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/time.h"

namespace Samples {

void SparkFountain::Register(host::TypeRegistry& registry) {
  registry.Type<SparkFountain>("Samples.SparkFountain")
      .Base<host::Behaviour>()
      .Field("sparkTemplate", &SparkFountain::sparkTemplate)
      .Field("interval", &SparkFountain::interval)
      .Field("burst", &SparkFountain::burst, host::AtMost{1000});
}

void SparkFountain::Start() {
  // The timer member is built with a fixed 1 second, so the configured interval has to be applied
  // before the timer starts.
  m_Timer.SetTime(interval);
  StartTimer(m_Timer);
  host::Log::Info("Fountain \"{}\" starts: {} sparks every {} s", entity().name(), burst, interval);
}

void SparkFountain::OnDestroy() { host::Log::Info("Fountain \"{}\" launched {} sparks", entity().name(), m_Launched); }

void SparkFountain::Launch() {
  host::Entity* templateEntity = sparkTemplate.Get();
  if (!templateEntity) {
    host::Log::Warning("Fountain \"{}\" has no spark template", entity().name());
    return;
  }
  for (int i = 0; i < burst; ++i) {
    host::Entity& spark = Core::Utilities::Poolable::TryGetPoolable(*templateEntity);
    // Detached before being positioned: with false the local values are kept, so reparenting
    // afterwards could move the spark away from the fountain.
    spark.transform().SetParent(nullptr, false);
    spark.transform().set_position(transform().position());
    ++m_Launched;
  }
  host::Log::Info("Fountain launched {} sparks ({} in all)", burst, m_Launched);
}

void Spark::Register(host::TypeRegistry& registry) {
  registry.Type<Spark>("Samples.Spark")
      .Base<host::Behaviour>()
      .Field("lifetime", &Spark::lifetime)
      .Field("speed", &Spark::speed);
}

// Done on enabling rather than in Start so that a spark reused from the pool gets a fresh
// direction and lifetime. The vertical part is |y| + 0.5, between 0.5 and 1.5, so at speed 4 a
// spark rises at 2 to 6 units per second.
void Spark::OnEnable() {
  const glm::vec3 direction = host::Random::insideUnitSphere();
  m_Velocity = glm::vec3(direction.x, std::abs(direction.y) + 0.5f, direction.z) * speed;
  StartRoutine(CR_Fly());
}

void Spark::Update() { transform().Translate(m_Velocity * host::Time::deltaTime()); }

host::Routine Spark::CR_Fly() {
  co_await host::Seconds(lifetime);
  const glm::vec3 p = transform().position();
  host::Log::Info("Spark landed at ({:.1f}, {:.1f}, {:.1f}) and goes back to its pool", p.x, p.y, p.z);
  // Kept as the last step, since the entity belongs to the pool afterwards and may be handed out
  // again.
  Core::Utilities::Poolable::TryPool(entity());
}

void RegisterSampleTypes(host::TypeRegistry& registry) {
  Core::Utilities::RegisterCoreUtilitiesTypes(registry);
  // The function's own address serves as a unique key for this group of types.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterSampleTypes), [](host::TypeRegistry& r) {
    SparkFountain::Register(r);
    Spark::Register(r);
  });
}

}  // namespace Samples
