/*
 * Solves aiming problems for straight and ballistic shots: fire vectors, launch angles, flight
 * times and the point at which to lead a moving target. Ballistic maths splits the path into a
 * horizontal distance and a height difference, with gravity given as a positive downward amount.
 * The leading functions repeat the angle or speed and flight time calculations, moving the
 * predicted point each round. Failure is an empty optional or a zero vector, depending on the
 * return type.
 */
#include "action_game_framework/helpers/ballistics.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/physics/physics.h"

namespace ActionGameFramework::Helpers {
namespace {

using Projectiles::BallisticArcHeight;

constexpr glm::vec3 k_Up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 k_Forward{0.0f, 0.0f, 1.0f};

bool IsFinite(float value) { return std::isfinite(value); }
bool IsFinite(const glm::vec3& v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }

// A float that is zero for every practical purpose (the comparison the aim maths was tuned with).
bool ApproximatelyZero(float value) {
  // The relative term is always smaller than the value itself, so only the fixed term decides:
  // just zero and the very tiniest floats pass.
  return std::abs(value) < std::max(0.000001f * std::abs(value), 8.0f * std::numeric_limits<float>::denorm_min());
}

float HorizontalDistance(const glm::vec3& from, const glm::vec3& to) {
  // Height is left out on purpose; callers handle it as a separate term.
  return std::hypot(to.x - from.x, to.z - from.z);
}

// Unit direction from `from` to `to` in the x/z plane; world forward when they share a vertical.
glm::vec3 HorizontalDirection(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 flat(to.x - from.x, 0.0f, to.z - from.z);
  const float length = glm::length(flat);
  return length > 0.0f ? flat / length : k_Forward;
}

// `direction` pitched up by `degrees` about direction × up (axis-angle rotation).
glm::vec3 Pitched(const glm::vec3& direction, float degrees) {
  // For forward (0,0,1) this gives (-1,0,0), and a positive turn about it lifts the vector towards
  // +y. Swapping the operands would pitch shots downwards.
  glm::vec3 axis = glm::cross(direction, k_Up);
  // A vertical direction has no sideways axis, and normalizing a zero vector would give NaN.
  if (glm::length(axis) <= 0.0f) return direction;
  axis = glm::normalize(axis);
  return glm::angleAxis(glm::radians(degrees), axis) * direction;
}

bool PrefersHigh(BallisticArcHeight arc) {
  return arc == BallisticArcHeight::UseHigh || arc == BallisticArcHeight::PreferHigh;
}

}  // namespace

glm::vec3 Ballistics::CalculateLinearFireVector(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                                float launchSpeed) {
  // A speed of zero becomes 0.001 so that the result still carries a direction.
  const float speed = std::abs(launchSpeed) < std::numeric_limits<float>::denorm_min() ? 0.001f : launchSpeed;
  const glm::vec3 toTarget = targetPosition - firePosition;
  const float distance = glm::length(toTarget);
  // Fire point and target practically coincide, so there is no direction to normalize.
  if (distance <= 0.00001f) return glm::vec3(0.0f);
  return toTarget / distance * speed;
}

std::optional<float> Ballistics::CalculateLinearFlightTime(const glm::vec3& firePosition,
                                                           const glm::vec3& targetPosition, float launchSpeed,
                                                           float acceleration) {
  const float distance = glm::distance(firePosition, targetPosition);
  // Solves distance = speed * t + acceleration * t² / 2, in a form that also works when
  // acceleration is 0. Distance 30, speed 10 and acceleration 5 give a discriminant of 400, so t =
  // 60 / (10 + 20) = 2.
  const float discriminant = launchSpeed * launchSpeed + 2.0f * acceleration * distance;
  // The shot slows to a stop before it covers the distance. Speed 10 with acceleration -5 carries
  // only 10 units.
  if (discriminant < 0.0f) return std::nullopt;
  const float denominator = launchSpeed + std::sqrt(discriminant);
  // Covers a shot with neither speed nor acceleration, which would otherwise divide by zero.
  if (denominator == 0.0f) return std::nullopt;
  const float time = 2.0f * distance / denominator;
  if (!IsFinite(time)) return std::nullopt;
  return time;
}

glm::vec3 Ballistics::CalculateLinearLeadingTargetPoint(const glm::vec3& firePosition, const glm::vec3& targetPosition,
                                                        const glm::vec3& targetVelocity, float launchSpeed,
                                                        float acceleration, int precision) {
  glm::vec3 point = targetPosition;
  // Each round takes the flight time to the last estimate and moves the target that far from its
  // original position. From the origin at speed 10, a target at x = 10 moving away at 1 gives 11,
  // then 11.1, then 11.11. A precision of 0 or less returns the target's position unchanged.
  for (int i = 1; i <= precision; ++i) {
    const std::optional<float> time = CalculateLinearFlightTime(firePosition, point, launchSpeed, acceleration);
    // Keeps the last usable estimate, which is the target's own position if the first round fails.
    if (!time) break;
    const glm::vec3 next = targetPosition + targetVelocity * *time;
    if (!IsFinite(next)) break;
    point = next;
  }
  return point;
}

std::optional<float> Ballistics::CalculateBallisticFireAngle(const glm::vec3& firePosition,
                                                             const glm::vec3& targetPosition, float launchSpeed,
                                                             BallisticArcHeight arcHeight, float gravity) {
  const float d = HorizontalDistance(firePosition, targetPosition);
  const float h = targetPosition.y - firePosition.y;
  // With no horizontal distance the formula below would divide by zero, so the shot goes straight
  // up or down. Equal heights with a low arc fall through: low becomes 0/0 and is undefined, so
  // UseLow finds no angle while PreferLow falls back to the high one.
  if (ApproximatelyZero(d)) {
    if (PrefersHigh(arcHeight) || h > 0.0f) return 90.0f;
    if (h < 0.0f) return -90.0f;
  }
  const float v = launchSpeed;
  const float v2 = v * v;
  // An unreachable target makes the root's argument negative, and the NaN carries into both
  // angles, which then count as undefined. At speed 10, gravity 10 and level ground, distance 10
  // gives r = 0 and both angles are 45 degrees; distance 20 has no solution.
  const float r = std::sqrt(v2 * v2 - gravity * (gravity * d * d + 2.0f * h * v2));
  const float high = std::atan((v2 + r) / (gravity * d));
  const float low = std::atan((v2 - r) / (gravity * d));
  const bool highDefined = IsFinite(high);
  const bool lowDefined = IsFinite(low);
  std::optional<float> radians;
  // The Use modes accept only their own arc, while the Prefer modes fall back to the other one.
  switch (arcHeight) {
    case BallisticArcHeight::UseHigh:
      if (highDefined) radians = high;
      break;
    case BallisticArcHeight::UseLow:
      if (lowDefined) radians = low;
      break;
    case BallisticArcHeight::PreferHigh:
      if (highDefined) radians = high;
      else if (lowDefined) radians = low;
      break;
    case BallisticArcHeight::PreferLow:
      if (lowDefined) radians = low;
      else if (highDefined) radians = high;
      break;
  }
  if (!radians) return std::nullopt;
  return glm::degrees(*radians);
}

glm::vec3 Ballistics::CalculateBallisticFireVectorFromVelocity(const glm::vec3& firePosition,
                                                               const glm::vec3& targetPosition, float launchSpeed,
                                                               BallisticArcHeight arcHeight, float gravity) {
  const std::optional<float> angle =
      CalculateBallisticFireAngle(firePosition, targetPosition, launchSpeed, arcHeight, gravity);
  // The zero vector tells the caller that no angle reaches the target.
  if (!angle) return glm::vec3(0.0f);
  return Pitched(HorizontalDirection(firePosition, targetPosition), *angle) * launchSpeed;
}

glm::vec3 Ballistics::CalculateBallisticFireVectorFromAngle(const glm::vec3& firePosition,
                                                            const glm::vec3& targetPosition, float launchAngle,
                                                            float gravity) {
  const float d = HorizontalDistance(firePosition, targetPosition);
  const float heightAbove = firePosition.y - targetPosition.y;
  const float theta = glm::radians(launchAngle);
  // Comes from putting the flight time into the height equation, which gives speed² = gravity * d²
  // / (cos(theta) * q). For d = 10, level ground, 45 degrees and gravity 10, cos(theta) * q is 10
  // and the speed is 10.
  const float q = 2.0f * d * std::sin(theta) + 2.0f * heightAbove * std::cos(theta);
  // No launch speed reaches the target at this angle (q <= 0), or the angle is vertical.
  const float underRoot = std::cos(theta) * q;
  // Both tests are needed: past 90 degrees the cosine turns negative, so q and the product can
  // differ in sign.
  if (q <= 0.0f || underRoot <= 0.0f) return glm::vec3(0.0f);
  const float speed = d * std::sqrt(gravity) / std::sqrt(underRoot);
  if (!IsFinite(speed)) return glm::vec3(0.0f);
  return Pitched(HorizontalDirection(firePosition, targetPosition), launchAngle) * speed;
}

std::optional<float> Ballistics::CalculateBallisticFlightTime(const glm::vec3& firePosition,
                                                              const glm::vec3& targetPosition, float launchSpeed,
                                                              float fireAngle, float gravity) {
  const float d = HorizontalDistance(firePosition, targetPosition);
  const float heightAbove = firePosition.y - targetPosition.y;
  const float theta = glm::radians(fireAngle);
  const float vSin = launchSpeed * std::sin(theta);
  // The roots are the two times at which the shot is at the target's height. If it never climbs
  // that high, the root is NaN and the finite check at the end returns nothing.
  const float root = std::sqrt(vSin * vSin + 2.0f * gravity * heightAbove);
  const float first = (vSin - root) / gravity;
  const float second = (vSin + root) / gravity;
  float time = second;
  // Both times are positive only when the target is above the fire point and the shot passes its
  // height going up and coming down. The one whose horizontal travel lies closer to d is taken.
  // With upward speed 20, gravity 10 and a target 15 higher, the times are 1 and 3; at horizontal
  // speed 5 and d = 15, the second fits.
  if (first > 0.0f) {
    const float horizontalSpeed = launchSpeed * std::cos(theta);
    const float missFirst = std::abs(horizontalSpeed * first - d);
    const float missSecond = std::abs(horizontalSpeed * second - d);
    time = missFirst < missSecond ? first : second;
  }
  if (!IsFinite(time)) return std::nullopt;
  return time;
}

std::optional<glm::vec3> Ballistics::TryBallisticLeadingTargetPointWithSpeed(
    const glm::vec3& firePosition, const glm::vec3& targetPosition, const glm::vec3& targetVelocity, float launchSpeed,
    BallisticArcHeight arcHeight, float gravity, int precision) {
  // Too few rounds for a prediction, so the target's current position is returned without checking
  // that it can be reached.
  if (precision < 2) return targetPosition;
  glm::vec3 point = targetPosition;
  for (int i = 0; i < precision; ++i) {
    // The angle depends on the predicted point, so it is solved again each round before the flight
    // time that uses it.
    const std::optional<float> angle = CalculateBallisticFireAngle(firePosition, point, launchSpeed, arcHeight, gravity);
    // Unlike the linear version, one unreachable estimate fails the whole call instead of
    // returning the previous point.
    if (!angle) return std::nullopt;
    const std::optional<float> time = CalculateBallisticFlightTime(firePosition, point, launchSpeed, *angle, gravity);
    if (!time) return std::nullopt;
    // Always starts from the original position; adding to the last point would count the movement
    // twice.
    point = targetPosition + targetVelocity * *time;
  }
  return point;
}

std::optional<glm::vec3> Ballistics::TryBallisticLeadingTargetPointWithAngle(
    const glm::vec3& firePosition, const glm::vec3& targetPosition, const glm::vec3& targetVelocity, float launchAngle,
    BallisticArcHeight /*arcHeight: the angle is given*/, float gravity, int precision) {
  if (precision < 2) return targetPosition;
  glm::vec3 point = targetPosition;
  for (int i = 0; i < precision; ++i) {
    // With the angle fixed, the speed is what varies per round. It is read back as the length of
    // the fire vector, so a length of 0 means that no speed works.
    const float speed = glm::length(CalculateBallisticFireVectorFromAngle(firePosition, point, launchAngle, gravity));
    if (speed <= 0.0f) return std::nullopt;
    const std::optional<float> time = CalculateBallisticFlightTime(firePosition, point, speed, launchAngle, gravity);
    if (!time) return std::nullopt;
    point = targetPosition + targetVelocity * *time;
  }
  return point;
}

glm::vec3 Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(const glm::vec3& firePosition,
                                                                    const glm::vec3& targetPosition,
                                                                    const glm::vec3& targetVelocity, float launchSpeed,
                                                                    BallisticArcHeight arcHeight, float gravity,
                                                                    int precision) {
  // Failure becomes the world origin, which looks like any other point. Callers that must tell the
  // two apart need the Try version.
  return TryBallisticLeadingTargetPointWithSpeed(firePosition, targetPosition, targetVelocity, launchSpeed, arcHeight,
                                                 gravity, precision)
      .value_or(glm::vec3(0.0f));
}

glm::vec3 Ballistics::CalculateBallisticLeadingTargetPointWithAngle(const glm::vec3& firePosition,
                                                                    const glm::vec3& targetPosition,
                                                                    const glm::vec3& targetVelocity, float launchAngle,
                                                                    BallisticArcHeight arcHeight, float gravity,
                                                                    int precision) {
  // As with the speed version, failure is reported as the world origin.
  return TryBallisticLeadingTargetPointWithAngle(firePosition, targetPosition, targetVelocity, launchAngle, arcHeight,
                                                 gravity, precision)
      .value_or(glm::vec3(0.0f));
}

std::optional<float> Ballistics::CalculateBallisticFireAngle(const glm::vec3& firePosition,
                                                             const glm::vec3& targetPosition, float launchSpeed,
                                                             BallisticArcHeight arcHeight) {
  // This and the next three overloads read the physics gravity at each call, so a changed setting
  // takes effect at once.
  return CalculateBallisticFireAngle(firePosition, targetPosition, launchSpeed, arcHeight, DefaultGravity());
}
glm::vec3 Ballistics::CalculateBallisticFireVectorFromVelocity(const glm::vec3& firePosition,
                                                               const glm::vec3& targetPosition, float launchSpeed,
                                                               BallisticArcHeight arcHeight) {
  return CalculateBallisticFireVectorFromVelocity(firePosition, targetPosition, launchSpeed, arcHeight,
                                                  DefaultGravity());
}
glm::vec3 Ballistics::CalculateBallisticFireVectorFromAngle(const glm::vec3& firePosition,
                                                            const glm::vec3& targetPosition, float launchAngle) {
  return CalculateBallisticFireVectorFromAngle(firePosition, targetPosition, launchAngle, DefaultGravity());
}
std::optional<float> Ballistics::CalculateBallisticFlightTime(const glm::vec3& firePosition,
                                                              const glm::vec3& targetPosition, float launchSpeed,
                                                              float fireAngle) {
  return CalculateBallisticFlightTime(firePosition, targetPosition, launchSpeed, fireAngle, DefaultGravity());
}

// World gravity normally points down, with a negative y, while the formulas expect a positive
// amount. Any x or z part is ignored.
float Ballistics::DefaultGravity() { return std::abs(host::Physics::gravity().y); }

}  // namespace ActionGameFramework::Helpers
