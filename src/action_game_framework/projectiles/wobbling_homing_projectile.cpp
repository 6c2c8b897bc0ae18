/*
 * Fire draws a wobble target and duration and restarts the phases, and Update then picks the step
 * for the current phase. Wobbling and turning both rotate the velocity without changing its
 * length; the last phase hands over to HomingUpdate. Losing the target overrides the phase.
 */
#include "action_game_framework/projectiles/wobbling_homing_projectile.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "action_game_framework/projectiles/projectile_motion.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/physics/rigidbody.h"

namespace ActionGameFramework::Projectiles {

void WobblingHomingProjectile::Register(host::TypeRegistry& registry) {
  registry.Enum<State>("ActionGameFramework.Projectiles.WobblingHomingProjectile.State",
                       {{"Wobbling", State::Wobbling}, {"Turning", State::Turning}, {"Targeting", State::Targeting}});
  registry.Type<WobblingHomingProjectile>("ActionGameFramework.Projectiles.WobblingHomingProjectile")
      .Base<HomingLinearProjectile>()
      .Field("wobbleTimeRange", &WobblingHomingProjectile::wobbleTimeRange)
      .Field("wobbleDirectionChangeSpeed", &WobblingHomingProjectile::wobbleDirectionChangeSpeed)
      .Field("wobbleMagnitude", &WobblingHomingProjectile::wobbleMagnitude)
      .Field("turningTime", &WobblingHomingProjectile::turningTime);
}

// With magnitude 7 both angles fall between -7 and 7 degrees; z stays 0, so there is no roll.
glm::vec3 WobblingHomingProjectile::RandomWobble() const {
  return {host::Random::Range(-wobbleMagnitude, wobbleMagnitude), host::Random::Range(-wobbleMagnitude, wobbleMagnitude),
          0.0f};
}

void WobblingHomingProjectile::Fire(const glm::vec3& firingVector) {
  m_TargetWobbleVector = RandomWobble();
  m_WobbleDuration = host::Random::Range(wobbleTimeRange.x, wobbleTimeRange.y);
  HomingLinearProjectile::Fire(firingVector);
  m_State = State::Wobbling;
  m_CurrentWobbleTime = 0.0f;
}

void WobblingHomingProjectile::Update() {
  // The target is tested first, so the wobble and turn timers stand still while there is none.
  if (!m_HomingTarget || m_State == State::Targeting) {
    HomingUpdate();
    return;
  }
  if (!m_Fired) return;
  const float deltaTime = host::Time::deltaTime();
  if (m_State == State::Wobbling) WobbleUpdate(deltaTime);
  else TurnUpdate(deltaTime);
}

void WobblingHomingProjectile::WobbleUpdate(float deltaTime) {
  m_CurrentWobbleTime += deltaTime;
  if (m_CurrentWobbleTime >= m_WobbleDuration) {
    m_State = State::Turning;
    m_CurrentTurnTime = 0.0f;  // the rest of this frame still wobbles
  }
  // Counts in direction changes rather than seconds: at speed 4 and frames of 0.1 it goes 0.4,
  // 0.8, 1.2, so a new direction is drawn on the third frame.
  m_WobbleChangeTime += deltaTime * wobbleDirectionChangeSpeed;
  if (m_WobbleChangeTime >= 1.0f) {
    m_WobbleChangeTime = 0.0f;
    m_TargetWobbleVector = RandomWobble();
    m_WobbleVector = glm::vec3(0.0f);
  }
  // Blends from the last blended value, not from the start: toward 5 degrees, factors 0.4 and 0.8
  // give 2 and then 4.4.
  m_WobbleVector = glm::mix(m_WobbleVector, m_TargetWobbleVector, std::clamp(m_WobbleChangeTime, 0.0f, 1.0f));

  host::Rigidbody* rigidbody = m_Rigidbody.Get();
  // The rotation is applied to the current velocity, so the turns of successive frames add up.
  const glm::vec3 velocity = host::QuaternionFromEuler(m_WobbleVector) * Motion::VelocityOf(rigidbody);
  Motion::SetVelocity(rigidbody, velocity);
  Motion::FaceAlong(rigidbody, transform(), velocity);
}

void WobblingHomingProjectile::TurnUpdate(float deltaTime) {
  m_CurrentTurnTime += deltaTime;
  host::Rigidbody* rigidbody = m_Rigidbody.Get();
  const glm::vec3 heading = GetHeading();
  if (glm::length(heading) > 0.0f) {
    // Each step starts from the current rotation, so the turn closes in faster than t alone
    // suggests: with a fixed heading, t of 0.2 and 0.4 leave roughly 0.48 of the angle.
    const float t = std::clamp(m_CurrentTurnTime / turningTime, 0.0f, 1.0f);
    const glm::quat current = transform().rotation();
    glm::quat wanted = host::LookRotation(heading);
    if (glm::dot(current, wanted) < 0.0f) wanted = -wanted;  // the short way round
    // A weighted sum of two unit quaternions is generally shorter than 1, so it is normalized to
    // be a rotation again.
    const glm::quat turned = glm::normalize(current * (1.0f - t) + wanted * t);
    if (rigidbody) rigidbody->set_rotation(turned);
    else transform().set_rotation(turned);
  }
  Motion::SetVelocity(rigidbody, transform().forward() * glm::length(Motion::VelocityOf(rigidbody)));
  // By this frame t has reached 1 and the body faces the heading, so homing takes over without a
  // jump.
  if (m_CurrentTurnTime >= turningTime) m_State = State::Targeting;
}

}  // namespace ActionGameFramework::Projectiles
