/*
 * Turns a fired projectile toward a moving target while keeping its speed. Fire samples the
 * target's velocity and listens for its removal; each physics step refreshes that sample, and each
 * frame GetHeading uses it to find the direction to fly. The target has to be set before firing,
 * since a launch without one is refused. Once the target is gone, the projectile only faces along
 * the velocity it already has.
 */
#include "action_game_framework/projectiles/homing_linear_projectile.h"

#include <glm/geometric.hpp>

#include "action_game_framework/helpers/ballistics.h"
#include "action_game_framework/projectiles/projectile_motion.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/physics/rigidbody.h"

namespace ActionGameFramework::Projectiles {

void HomingLinearProjectile::Register(host::TypeRegistry& registry) {
  registry.Type<HomingLinearProjectile>("ActionGameFramework.Projectiles.HomingLinearProjectile")
      .Base<LinearProjectile>()
      .Field("leadingPrecision", &HomingLinearProjectile::leadingPrecision, host::AtMost{100})
      .Field("leadTarget", &HomingLinearProjectile::leadTarget);
}

void HomingLinearProjectile::Fire(const glm::vec3& firingVector) {
  Health::Targetable* target = m_HomingTarget.Get();
  if (!target) {
    host::Log::Error("Homing target has not been specified. Aborting fire.");
    return;
  }
  // Firing again at the same target keeps the existing subscription, so OnTargetDied is not
  // registered twice.
  if (m_SubscribedTarget.Get() != target) {
    DropSubscription();
    target->removed.Subscribe(this, &HomingLinearProjectile::OnTargetDied);
    m_SubscribedTarget = target;
  }
  // Sampled at launch because an update may need a lead point before the first FixedUpdate has
  // run.
  m_TargetVelocity = target->velocity();
  LinearProjectile::Fire(firingVector);
}

void HomingLinearProjectile::OnTargetDied(Core::Health::DamageableBehaviour* targetable) {
  if (!targetable || targetable != m_SubscribedTarget.Get()) return;
  DropSubscription();
  // SetHomingTarget can change the target after launch without moving the subscription, so a newly
  // chosen target survives the removal of the old one.
  if (m_HomingTarget.Get() == targetable) m_HomingTarget = nullptr;
}

void HomingLinearProjectile::DropSubscription() {
  if (Health::Targetable* subscribed = m_SubscribedTarget.Get())
    subscribed->removed.Unsubscribe(this, &HomingLinearProjectile::OnTargetDied);
  m_SubscribedTarget = nullptr;
}

void HomingLinearProjectile::OnDisable() {
  DropSubscription();
  m_HomingTarget = nullptr;
  m_TargetVelocity = glm::vec3(0.0f);
}

void HomingLinearProjectile::OnDestroy() { DropSubscription(); }

void HomingLinearProjectile::FixedUpdate() {
  if (const Health::Targetable* target = m_HomingTarget.Get()) m_TargetVelocity = target->velocity();
}

glm::vec3 HomingLinearProjectile::GetHeading() const {
  const Health::Targetable* target = m_HomingTarget.Get();
  if (!target) return glm::vec3(0.0f);
  const glm::vec3 position = transform().position();
  glm::vec3 aim = target->position();
  // The lead uses the body's current speed rather than startSpeed, because acceleration may have
  // changed it since launch.
  if (leadTarget)
    aim = Helpers::Ballistics::CalculateLinearLeadingTargetPoint(
        position, aim, m_TargetVelocity, glm::length(Motion::VelocityOf(m_Rigidbody.Get())), acceleration,
        leadingPrecision);
  return Motion::SafeNormalize(aim - position);
}

void HomingLinearProjectile::HomingUpdate() {
  if (!m_Fired) return;
  host::Rigidbody* rigidbody = m_Rigidbody.Get();
  // This path returns before LinearProjectile::Update, so the base update step is not run without
  // a target.
  if (!m_HomingTarget) {
    Motion::FaceAlong(rigidbody, transform(), Motion::VelocityOf(rigidbody));
    return;
  }
  Motion::FaceAlong(rigidbody, transform(), GetHeading());
  // Only the direction changes: a velocity of (3, 0, 4) has length 5, so the new one is the
  // forward vector times 5.
  Motion::SetVelocity(rigidbody, transform().forward() * glm::length(Motion::VelocityOf(rigidbody)));
  LinearProjectile::Update();
}

void HomingLinearProjectile::Update() { HomingUpdate(); }

}  // namespace ActionGameFramework::Projectiles
