#pragma once
// BallisticProjectile: a shell that flies a gravity arc on its rigid body (which must use gravity).
// Fired at a point it solves its launch from the fixed speed or the fixed angle (`fireMode`); an
// unreachable point gives a zero launch velocity, so the shell drops from its start point.
// IgnoreCollision lets it pass through the given colliders (the level's scenery) for the first
// `collisionIgnoreTime` seconds of flight.

#include <vector>

#include "action_game_framework/projectiles/ballistic_settings.h"
#include "action_game_framework/projectiles/i_projectile.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Collider;
class Rigidbody;
class TypeRegistry;
}  // namespace host

namespace ActionGameFramework::Projectiles {

class BallisticProjectile : public host::Behaviour, public IProjectile {
 public:
  static void Register(host::TypeRegistry& registry);

  BallisticArcHeight arcPreference = BallisticArcHeight::UseHigh;
  BallisticFireMode fireMode = BallisticFireMode::UseLaunchSpeed;
  float firingAngle = 0.0f;  // degrees; solved per shot with UseLaunchSpeed
  float startSpeed = 0.0f;   // solved per shot with UseLaunchAngle
  float collisionIgnoreTime = 0.35f;  // seconds; 0 or less: never ignore

  host::Event<>& fired() override { return m_FiredEvent; }

  // Overridable operations, in slot order.
  void FireAtVelocity(const glm::vec3& startPoint, const glm::vec3& fireVelocity) override;
  // Throws ArgumentOutOfRangeError for a fire mode outside the two defined values.
  void FireAtPoint(const glm::vec3& startPoint, const glm::vec3& targetPoint) override;
  void FireInDirection(const glm::vec3& startPoint, const glm::vec3& fireVector) override;
  void Awake() override;
  void Update() override;

  // Switches off collisions between each given collider and the projectile's own colliders until
  // collisionIgnoreTime has passed. Colliders that are not in the physics world are skipped.
  void IgnoreCollision(const std::vector<host::Ref<host::Collider>>& collidersToIgnore);

  bool isIgnoringCollisions() const { return m_IgnoringCollsions; }
  std::size_t ignoredColliderCount() const { return m_CollidersIgnoring.size(); }

 protected:
  virtual void Fire(const glm::vec3& firingVector);

 private:
  void RestoreCollisions();

  bool m_Fired = false;
  bool m_IgnoringCollsions = false;
  float m_CollisionIgnoreCount = 0.0f;
  host::Ref<host::Rigidbody> m_Rigidbody;
  std::vector<host::Ref<host::Collider>> m_CollidersIgnoring;
  std::vector<host::Ref<host::Collider>> m_Colliders;
  host::Event<> m_FiredEvent;
};

}  // namespace ActionGameFramework::Projectiles
