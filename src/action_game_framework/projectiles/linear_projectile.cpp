/*
 * Moves a projectile in a straight line: the launch calls set the position, compute a velocity and
 * pass it to the virtual Fire, where derived movers add their own launch steps. After that, Update
 * only has work to do when there is an acceleration to add.
 */
#include "action_game_framework/projectiles/linear_projectile.h"

#include <cmath>
#include <limits>

#include "action_game_framework/helpers/ballistics.h"
#include "action_game_framework/projectiles/projectile_motion.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/physics/rigidbody.h"

namespace ActionGameFramework::Projectiles {

void LinearProjectile::Register(host::TypeRegistry& registry) {
  registry.Type<LinearProjectile>("ActionGameFramework.Projectiles.LinearProjectile")
      .Base<host::Behaviour>()
      .Field("acceleration", &LinearProjectile::acceleration)
      .Field("startSpeed", &LinearProjectile::startSpeed);
}

void LinearProjectile::Awake() { m_Rigidbody = GetComponent<host::Rigidbody>(); }

void LinearProjectile::FireAtVelocity(const glm::vec3& startPoint, const glm::vec3& fireVelocity) {
  transform().set_position(startPoint);
  startSpeed = glm::length(fireVelocity);
  Fire(fireVelocity);
}

void LinearProjectile::FireAtPoint(const glm::vec3& startPoint, const glm::vec3& targetPoint) {
  transform().set_position(startPoint);
  Fire(Helpers::Ballistics::CalculateLinearFireVector(startPoint, targetPoint, startSpeed));
}

void LinearProjectile::FireInDirection(const glm::vec3& startPoint, const glm::vec3& fireVector) {
  transform().set_position(startPoint);
  // denorm_min is the smallest positive float, so just a speed of exactly 0 is replaced. The 0.001
  // gives Fire a vector above k_MinimumDirection, so the projectile still turns to its heading and
  // can accelerate along it. The new value stays in startSpeed for later shots.
  if (std::abs(startSpeed) < std::numeric_limits<float>::denorm_min()) startSpeed = 0.001f;
  Fire(Motion::SafeNormalize(fireVector) * startSpeed);
}

void LinearProjectile::Fire(const glm::vec3& firingVector) {
  // Set before the event is raised, so listeners find hasFired() true.
  m_Fired = true;
  Motion::FaceAlong(m_Rigidbody.Get(), transform(), firingVector);
  Motion::SetVelocity(m_Rigidbody.Get(), firingVector);
  m_FiredEvent.Raise();
}

void LinearProjectile::Update() {
  if (!m_Fired || std::abs(acceleration) < std::numeric_limits<float>::denorm_min()) return;
  host::Rigidbody* rigidbody = m_Rigidbody.Get();
  if (!rigidbody) return;
  // Acceleration follows the facing, not the velocity, which is why Fire aligns the two first.
  rigidbody->set_velocity(rigidbody->velocity() + transform().forward() * acceleration * host::Time::deltaTime());
}

}  // namespace ActionGameFramework::Projectiles
