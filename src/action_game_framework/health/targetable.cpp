/*
 * Derives velocity from the change in the aim point's position between physics steps. Awake and
 * ResetPositionData make both stored positions equal, so the next step measures only movement made
 * since then.
 */
#include "action_game_framework/health/targetable.h"

#include "host/content/type_registry.h"
#include "host/core/time.h"

namespace ActionGameFramework::Health {

void Targetable::Register(host::TypeRegistry& registry) {
  registry.Type<Targetable>("ActionGameFramework.Health.Targetable")
      .Base<Core::Health::DamageableBehaviour>()
      .Field("targetTransform", &Targetable::targetTransform);
}

host::Transform& Targetable::targetableTransform() const {
  if (host::Transform* target = targetTransform.Get()) return *target;
  return transform();
}

glm::vec3 Targetable::position() const { return targetableTransform().position(); }

void Targetable::Awake() {
  DamageableBehaviour::Awake();
  ResetPositionData();
}

void Targetable::ResetPositionData() {
  m_CurrentPosition = position();
  m_PreviousPosition = m_CurrentPosition;
}

void Targetable::FixedUpdate() {
  m_CurrentPosition = position();
  // Moving 0.1 units in a 0.02 second step gives 5 units per second. The previous position must be
  // overwritten only after this.
  set_velocity((m_CurrentPosition - m_PreviousPosition) / host::Time::fixedDeltaTime());
  m_PreviousPosition = m_CurrentPosition;
}

}  // namespace ActionGameFramework::Health
