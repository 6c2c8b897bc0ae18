#pragma once
// WobblingHomingProjectile: a homing projectile that first wobbles about its launch direction for a
// random time, then turns toward its target over `turningTime`, then homes as usual — once per shot
// (Wobbling → Turning → Targeting). No acceleration is applied while it wobbles or turns. Without a
// target it flies straight whatever its phase.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "action_game_framework/projectiles/homing_linear_projectile.h"

namespace ActionGameFramework::Projectiles {

class WobblingHomingProjectile : public HomingLinearProjectile {
 public:
  static void Register(host::TypeRegistry& registry);

  enum class State { Wobbling = 0, Turning = 1, Targeting = 2 };

  glm::vec2 wobbleTimeRange{1.0f, 2.0f};  // seconds (min, max)
  float wobbleDirectionChangeSpeed = 4.0f;  // per second
  float wobbleMagnitude = 7.0f;  // degrees about x and y
  float turningTime = 0.5f;  // seconds

  State state() const { return m_State; }
  float wobbleDuration() const { return m_WobbleDuration; }
  const glm::vec3& wobbleVector() const { return m_WobbleVector; }
  const glm::vec3& targetWobbleVector() const { return m_TargetWobbleVector; }

  void Update() override;

 protected:
  void Fire(const glm::vec3& firingVector) override;

 private:
  glm::vec3 RandomWobble() const;
  void WobbleUpdate(float deltaTime);
  void TurnUpdate(float deltaTime);

  State m_State = State::Wobbling;
  float m_CurrentWobbleTime = 0.0f;
  float m_WobbleDuration = 0.0f;
  float m_CurrentTurnTime = 0.0f;
  float m_WobbleChangeTime = 0.0f;  // 0..1
  glm::vec3 m_WobbleVector{0.0f};
  glm::vec3 m_TargetWobbleVector{0.0f};
};

}  // namespace ActionGameFramework::Projectiles
