/*
 * Counts down game time while updated, then invokes the configured event and hands the entity to
 * the pool helper, keeping one timer object across enablings.
 */
#include "tower_defense/towers/self_destroy_timer.h"

#include "core/utilities/poolable.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/time.h"

namespace TowerDefense::Towers {

void SelfDestroyTimer::Register(host::TypeRegistry& registry) {
  registry.Type<SelfDestroyTimer>("TowerDefense.Towers.SelfDestroyTimer")
      .Base<host::Behaviour>()
      .Field("time", &SelfDestroyTimer::time)
      .Field("death", &SelfDestroyTimer::death);
}

void SelfDestroyTimer::OnEnable() {
  if (m_Timer) m_Timer->Reset();
  else m_Timer.emplace(time, [this] { OnTimeEnd(); });
}

void SelfDestroyTimer::Update() {
  if (m_Timer) m_Timer->Tick(host::Time::deltaTime());
}

// Listeners of `death` run before TryPool, so they still see the entity as it was in play.
void SelfDestroyTimer::OnTimeEnd() {
  death.Invoke();
  Core::Utilities::Poolable::TryPool(entity());
  if (m_Timer) m_Timer->Reset();
}

}  // namespace TowerDefense::Towers
