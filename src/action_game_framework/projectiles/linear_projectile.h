#pragma once
// LinearProjectile: flies straight on its rigid body (which should not use gravity), optionally
// speeding up along its heading by `acceleration` per second².

#include "action_game_framework/projectiles/i_projectile.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Rigidbody;
class TypeRegistry;
}  // namespace host

namespace ActionGameFramework::Projectiles {

class LinearProjectile : public host::Behaviour, public IProjectile {
 public:
  static void Register(host::TypeRegistry& registry);

  float acceleration = 0.0f;
  float startSpeed = 0.0f;

  host::Event<>& fired() override { return m_FiredEvent; }

  // Overridable operations, in slot order.
  void FireAtVelocity(const glm::vec3& startPoint, const glm::vec3& fireVelocity) override;
  void FireAtPoint(const glm::vec3& startPoint, const glm::vec3& targetPoint) override;
  // A start speed of (nearly) 0 becomes 0.001.
  void FireInDirection(const glm::vec3& startPoint, const glm::vec3& fireVector) override;
  void Awake() override;
  void Update() override;

  bool hasFired() const { return m_Fired; }
  host::Rigidbody* body() const { return m_Rigidbody.Get(); }

 protected:
  virtual void Fire(const glm::vec3& firingVector);

  bool m_Fired = false;
  host::Ref<host::Rigidbody> m_Rigidbody;
  host::Event<> m_FiredEvent;
};

}  // namespace ActionGameFramework::Projectiles
