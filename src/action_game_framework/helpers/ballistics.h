#pragma once
// Ballistics: the aim maths of launchers and projectiles. Angles are in degrees, vectors in world
// space, gravity a positive magnitude; the overloads without a gravity take the magnitude of the
// physics world's vertical gravity. Horizontal distance is measured in the x/z plane.
//
// Nothing here yields NaN or infinity to its caller: a shot with no solution is the zero vector
// (fire vectors) or an empty optional (the Try... forms, which launchers use to fall back to aiming
// at the target without leading).

#include <glm/vec3.hpp>

#include <optional>

#include "action_game_framework/projectiles/ballistic_settings.h"

namespace ActionGameFramework::Helpers {

class Ballistics {
 public:
  using BallisticArcHeight = Projectiles::BallisticArcHeight;

  // Linear motion (speed v, constant acceleration a along the path).
  static glm::vec3 CalculateLinearFireVector(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                             float launchSpeed);
  // t = 2D / (v + sqrt(v² + 2aD)); empty when the root or the denominator has no finite answer.
  static std::optional<float> CalculateLinearFlightTime(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                                        float launchSpeed, float acceleration);
  // Iterates the flight time `precision` times; a step without a finite time keeps the last point.
  static glm::vec3 CalculateLinearLeadingTargetPoint(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                                     const glm::vec3& targetVelocity, float launchSpeed,
                                                     float acceleration, int precision);

  // Ballistic motion (launch speed v, angle above the horizontal). Empty when out of reach.
  static std::optional<float> CalculateBallisticFireAngle(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                                          float launchSpeed, BallisticArcHeight arcHeight,
                                                          float gravity);
  static std::optional<float> CalculateBallisticFireAngle(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                                          float launchSpeed, BallisticArcHeight arcHeight);
  static glm::vec3 CalculateBallisticFireVectorFromVelocity(const glm::vec3& firePosition,
                                                            const glm::vec3& targetPosition, float launchSpeed,
                                                            BallisticArcHeight arcHeight, float gravity);
  static glm::vec3 CalculateBallisticFireVectorFromVelocity(const glm::vec3& firePosition,
                                                            const glm::vec3& targetPosition, float launchSpeed,
                                                            BallisticArcHeight arcHeight);
  // The zero vector when the angle cannot reach the target.
  static glm::vec3 CalculateBallisticFireVectorFromAngle(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                                         float launchAngle, float gravity);
  static glm::vec3 CalculateBallisticFireVectorFromAngle(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                                         float launchAngle);
  static std::optional<float> CalculateBallisticFlightTime(const glm::vec3& firePosition,
                                                           const glm::vec3& targetPosition, float launchSpeed,
                                                           float fireAngle, float gravity);
  static std::optional<float> CalculateBallisticFlightTime(const glm::vec3& firePosition,
                                                           const glm::vec3& targetPosition, float launchSpeed,
                                                           float fireAngle);

  // Lead points: empty when a step has no solution. Precision below 2 returns the target itself.
  static std::optional<glm::vec3> TryBallisticLeadingTargetPointWithSpeed(
      const glm::vec3& firePosition, const glm::vec3& targetPosition, const glm::vec3& targetVelocity,
      float launchSpeed, BallisticArcHeight arcHeight, float gravity, int precision);
  static std::optional<glm::vec3> TryBallisticLeadingTargetPointWithAngle(
      const glm::vec3& firePosition, const glm::vec3& targetPosition, const glm::vec3& targetVelocity,
      float launchAngle, BallisticArcHeight arcHeight, float gravity, int precision);
  // The same, with the zero vector for "no solution".
  static glm::vec3 CalculateBallisticLeadingTargetPointWithSpeed(const glm::vec3& firePosition,
                                                                 const glm::vec3& targetPosition,
                                                                 const glm::vec3& targetVelocity, float launchSpeed,
                                                                 BallisticArcHeight arcHeight, float gravity,
                                                                 int precision);
  static glm::vec3 CalculateBallisticLeadingTargetPointWithAngle(const glm::vec3& firePosition,
                                                                 const glm::vec3& targetPosition,
                                                                 const glm::vec3& targetVelocity, float launchAngle,
                                                                 BallisticArcHeight arcHeight, float gravity,
                                                                 int precision);

  // The magnitude of the physics world's vertical gravity.
  static float DefaultGravity();
};

}  // namespace ActionGameFramework::Helpers
