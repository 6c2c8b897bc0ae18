/*
 * Each launch call places the shell at its start point, works out a velocity and hands it to Fire,
 * which turns the body, sets its velocity and raises the fired event. From then on physics moves
 * the shell, and Update just keeps its nose on the current velocity and runs the collision-ignore
 * timer. IgnoreCollision has to come after the launch, because Fire empties the ignore list and
 * clears the flag that Update checks.
 */
#include "action_game_framework/projectiles/ballistic_projectile.h"

#include <algorithm>
#include <string>

#include "action_game_framework/helpers/ballistics.h"
#include "action_game_framework/projectiles/projectile_motion.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "host/core/time.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"

namespace ActionGameFramework::Projectiles {

using Helpers::Ballistics;

namespace {
// Both colliders take part in physics: IgnoreCollision may be asked of them.
bool InWorld(const host::Collider* a, const host::Collider* b) {
  return a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled();
}
}  // namespace

// The quoted names are what scene data refers to, so a renamed member must keep its string.
void BallisticProjectile::Register(host::TypeRegistry& registry) {
  registry.Type<BallisticProjectile>("ActionGameFramework.Projectiles.BallisticProjectile")
      .Base<host::Behaviour>()
      .Field("arcPreference", &BallisticProjectile::arcPreference)
      .Field("fireMode", &BallisticProjectile::fireMode)
      .Field("firingAngle", &BallisticProjectile::firingAngle)
      .Field("startSpeed", &BallisticProjectile::startSpeed)
      .Field("collisionIgnoreTime", &BallisticProjectile::collisionIgnoreTime);
}

// This is the one place that fills m_Colliders, so a child collider added later takes no part in
// the ignore pairs.
void BallisticProjectile::Awake() {
  m_Rigidbody = GetComponent<host::Rigidbody>();
  std::vector<host::Collider*> colliders;
  GetComponentsInChildren(colliders, true);
  m_Colliders.assign(colliders.begin(), colliders.end());
}

void BallisticProjectile::FireAtVelocity(const glm::vec3& startPoint, const glm::vec3& fireVelocity) {
  transform().set_position(startPoint);
  // startSpeed is overwritten, so a later FireInDirection reuses this speed: a velocity of (3, 4,
  // 0) leaves 5.
  startSpeed = glm::length(fireVelocity);
  Fire(fireVelocity);
}

void BallisticProjectile::FireAtPoint(const glm::vec3& startPoint, const glm::vec3& targetPoint) {
  transform().set_position(startPoint);
  glm::vec3 fireVector(0.0f);
  switch (fireMode) {
    case BallisticFireMode::UseLaunchSpeed:
      fireVector = Ballistics::CalculateBallisticFireVectorFromVelocity(startPoint, targetPoint, startSpeed, arcPreference);
      // Out of reach there is no angle: the last solved one stays (the shell drops either way).
      if (const auto angle = Ballistics::CalculateBallisticFireAngle(startPoint, targetPoint, startSpeed, arcPreference))
        firingAngle = *angle;
      break;
    case BallisticFireMode::UseLaunchAngle:
      fireVector = Ballistics::CalculateBallisticFireVectorFromAngle(startPoint, targetPoint, firingAngle);
      // The solved speed is the length of the fire vector, so an angle that cannot reach the
      // target leaves startSpeed at 0.
      startSpeed = glm::length(fireVector);
      break;
    default:
      // Thrown before Fire, so velocity and m_Fired are untouched, though the shell has already
      // moved to startPoint.
      throw host::ArgumentOutOfRangeError(
          "Specified argument was out of the range of valid values. (Parameter 'fireMode' is " +
              std::to_string(static_cast<int>(fireMode)) + ")",
          "fireMode");
  }
  Fire(fireVector);
}

void BallisticProjectile::FireInDirection(const glm::vec3& startPoint, const glm::vec3& fireVector) {
  transform().set_position(startPoint);
  // A fireVector of (0, 0, 2) with startSpeed 20 gives (0, 0, 20); a zero vector gives zero
  // velocity.
  Fire(Motion::SafeNormalize(fireVector) * startSpeed);
}

void BallisticProjectile::Fire(const glm::vec3& firingVector) {
  Motion::FaceAlong(m_Rigidbody.Get(), transform(), firingVector);
  Motion::SetVelocity(m_Rigidbody.Get(), firingVector);
  m_Fired = true;
  // The physics world forgot the pairs when the shell last left it (returned to its pool).
  m_CollidersIgnoring.clear();
  m_IgnoringCollsions = false;
  // Raised last, so listeners see the new rotation and velocity, and one that calls
  // IgnoreCollision is not undone by the clearing above.
  m_FiredEvent.Raise();
}

void BallisticProjectile::IgnoreCollision(const std::vector<host::Ref<host::Collider>>& collidersToIgnore) {
  if (collisionIgnoreTime <= 0.0f) return;
  m_IgnoringCollsions = true;
  // The one timer serves the whole list, so a further call during flight also extends the time for
  // colliders already in it.
  m_CollisionIgnoreCount = 0.0f;
  for (const host::Ref<host::Collider>& ref : collidersToIgnore) {
    host::Collider* other = ref.Get();
    if (!other) continue;
    // A collider given twice is listed once, so its pairs are switched once each way.
    if (std::find(m_CollidersIgnoring.begin(), m_CollidersIgnoring.end(), ref) != m_CollidersIgnoring.end()) continue;
    for (const host::Ref<host::Collider>& own : m_Colliders)
      if (InWorld(other, own.Get())) host::Physics::IgnoreCollision(*other, *own, true);
    m_CollidersIgnoring.push_back(ref);
  }
}

// Checks each pair again, since either collider may have been destroyed or disabled since it was
// ignored.
void BallisticProjectile::RestoreCollisions() {
  for (const host::Ref<host::Collider>& ref : m_CollidersIgnoring)
    for (const host::Ref<host::Collider>& own : m_Colliders)
      if (InWorld(ref.Get(), own.Get())) host::Physics::IgnoreCollision(*ref, *own, false);
  m_CollidersIgnoring.clear();
}

void BallisticProjectile::Update() {
  if (!m_Fired) return;
  if (m_IgnoringCollsions) {
    m_CollisionIgnoreCount += host::Time::deltaTime();
    // With 0.35 seconds and frames of 0.1, the sum passes the limit on the fourth update (0.4),
    // and collisions return then.
    if (m_CollisionIgnoreCount >= collisionIgnoreTime) {
      m_IgnoringCollsions = false;
      RestoreCollisions();
    }
  }
  Motion::FaceAlong(m_Rigidbody.Get(), transform(), Motion::VelocityOf(m_Rigidbody.Get()));
}

}  // namespace ActionGameFramework::Projectiles
