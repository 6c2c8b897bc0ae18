#pragma once
// Targetable: a DamageableBehaviour that estimates its own velocity every physics step, so shooters
// can lead it. Shooters aim at `targetableTransform` (the configured target point, else the entity).
// Call ResetPositionData after teleporting (pooled agents do on every Initialize) so the next step
// does not see a velocity spike.

#include <glm/glm.hpp>

#include "core/health/damageable_behaviour.h"
#include "host/core/ref.h"
#include "host/core/transform.h"

namespace host {
class TypeRegistry;
}

namespace ActionGameFramework::Health {

class Targetable : public Core::Health::DamageableBehaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Optional aim point; when empty the entity's own transform is used.
  host::Ref<host::Transform> targetTransform;

  host::Transform& targetableTransform() const;

  // The position of targetableTransform.
  glm::vec3 position() const override;
  // The base step, then ResetPositionData.
  void Awake() override;
  virtual glm::vec3 velocity() const { return m_Velocity; }

  void ResetPositionData();
  void FixedUpdate() override;

 protected:
  virtual void set_velocity(const glm::vec3& value) { m_Velocity = value; }

  glm::vec3 m_CurrentPosition{0.0f};
  glm::vec3 m_PreviousPosition{0.0f};

 private:
  glm::vec3 m_Velocity{0.0f};
};

}  // namespace ActionGameFramework::Health
