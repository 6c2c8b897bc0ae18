/*
 * Checks the ballistics helpers against values that can be worked out by hand, mostly with a speed
 * of 10 and a gravity of 10. A table drives the fire angle through the arc choices, and plain
 * tests cover fire vectors, flight times and leading points. Shots that cannot land are checked
 * for how they are reported: an empty optional for angles and times, and the zero vector for the
 * fire vectors. The leads differ: the ballistic one gives the zero vector, while the linear one
 * falls back to the target's position. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include "action_game_framework/helpers/ballistics.h"

using ActionGameFramework::Helpers::Ballistics;
using Arc = ActionGameFramework::Projectiles::BallisticArcHeight;

namespace {

// A plain greater-than check on x would let infinity through and says nothing about y and z, so
// the lead is also checked here.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One row of the table. The shot starts at the origin, so target is also the offset to cover.
struct FireAngleCase {
  std::string name;
  glm::vec3 target;
  float speed;
  Arc arc;
  std::optional<float> expected;  // degrees; none when out of reach
};

class FireAngle : public ::testing::TestWithParam<FireAngleCase> {};

// On level ground the greatest reach is v * v / g = 100 / 10 = 10, so a target 10 away has the
// single angle 45 and one 100 away has none. For a target straight below, the low arc fires down
// at -90, while the high arc fires up at 90 and lets the shot fall back past the start.
TEST_P(FireAngle, IsSolvedForTheArcOrNoneOutOfReach) {
  const FireAngleCase& c = GetParam();
  const std::optional<float> angle =
      Ballistics::CalculateBallisticFireAngle(glm::vec3(0.0f), c.target, c.speed, c.arc, 10.0f);
  // Stops the test on a mismatch, so that neither optional is read while empty.
  ASSERT_EQ(angle.has_value(), c.expected.has_value());
  if (angle) {
    EXPECT_NEAR(*angle, *c.expected, 1e-3f);
  }
}

// g = 10 throughout.
INSTANTIATE_TEST_SUITE_P(
    Table, FireAngle,
    ::testing::Values(FireAngleCase{"HighAtMaximumRange", {10, 0, 0}, 10, Arc::UseHigh, 45.0f},  // both angles 45
                      FireAngleCase{"LowAtMaximumRange", {10, 0, 0}, 10, Arc::UseLow, 45.0f},
                      FireAngleCase{"StraightAbove", {0, 5, 0}, 10, Arc::UseLow, 90.0f},
                      FireAngleCase{"StraightBelowPreferringLow", {0, -5, 0}, 10, Arc::PreferLow, -90.0f},
                      FireAngleCase{"StraightBelowHigh", {0, -5, 0}, 10, Arc::UseHigh, 90.0f},
                      FireAngleCase{"OutOfReach", {100, 0, 0}, 10, Arc::PreferHigh, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// For a distance of 5, sin(2 * angle) = g * d / (v * v) = 50 / 100 = 0.5, which gives 15 and 75
// degrees.
TEST(BallisticsTest, HighAndLowAnglesAreComplementaryOnLevelGround) {
  const glm::vec3 origin(0.0f);
  // Dereferenced without a check because 5 is well inside the reach of 10.
  const float high = *Ballistics::CalculateBallisticFireAngle(origin, {5, 0, 0}, 10, Arc::UseHigh, 10.0f);
  const float low = *Ballistics::CalculateBallisticFireAngle(origin, {5, 0, 0}, 10, Arc::UseLow, 10.0f);
  EXPECT_NEAR(high + low, 90.0f, 1e-3f);
}

TEST(BallisticsTest, FireVectorsPointAtTheTargetAndPitchUp) {
  const glm::vec3 v = Ballistics::CalculateBallisticFireVectorFromVelocity({0, 0, 0}, {0, 0, 10}, 10, Arc::UseHigh, 10);
  // The target lies along z at the maximum range, so the angle is 45 and the speed of 10 splits
  // into about 7.07 up and 7.07 forward, with nothing sideways.
  EXPECT_NEAR(v.x, 0.0f, 1e-4f);
  EXPECT_NEAR(v.y, 10.0f * std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(v.z, 10.0f * std::sqrt(0.5f), 1e-3f);
  // The angle form solves the speed that lands on the target: 45 degrees over 10 units needs v = 10.
  const glm::vec3 fromAngle = Ballistics::CalculateBallisticFireVectorFromAngle({0, 0, 0}, {10, 0, 0}, 45, 10);
  // From v * v = g * d / sin(90) = 100. The length says nothing of direction, so the signs of x
  // and y are checked as well.
  EXPECT_NEAR(glm::length(fromAngle), 10.0f, 1e-3f);
  EXPECT_GT(fromAngle.x, 0.0f);
  EXPECT_GT(fromAngle.y, 0.0f);
}

TEST(BallisticsTest, UnreachableShotsAreTheZeroVectorNeverNaN) {
  // Too far for the speed; an angle aimed below a target far above it; a vertical angle.
  EXPECT_EQ(Ballistics::CalculateBallisticFireVectorFromVelocity({0, 0, 0}, {100, 0, 0}, 10, Arc::UseHigh, 10),
            glm::vec3(0.0f));
  // At 10 degrees the line of fire has risen by only about 0.18 after 1 unit, so no speed reaches
  // a height of 50.
  EXPECT_EQ(Ballistics::CalculateBallisticFireVectorFromAngle({0, 0, 0}, {1, 50, 0}, 10, 10), glm::vec3(0.0f));
  // At 90 degrees there is no horizontal speed to cover the 1 unit.
  EXPECT_EQ(Ballistics::CalculateBallisticFireVectorFromAngle({0, 0, 0}, {1, 0, 0}, 90, 10), glm::vec3(0.0f));
  // The same input goes through both forms: the Try form answers false, the Calculate form answers
  // the zero vector.
  EXPECT_FALSE(Ballistics::TryBallisticLeadingTargetPointWithSpeed({0, 0, 0}, {100, 0, 0}, {1, 0, 0}, 10,
                                                                    Arc::UseHigh, 10, 4));
  EXPECT_EQ(Ballistics::CalculateBallisticLeadingTargetPointWithSpeed({0, 0, 0}, {100, 0, 0}, {1, 0, 0}, 10,
                                                                      Arc::UseHigh, 10, 4),
            glm::vec3(0.0f));
}

TEST(BallisticsTest, FlightTimeOnLevelGroundIsTheFullArc) {
  // v = 10 at 45 degrees, g = 10: t = 2 v sin(45) / g.
  const std::optional<float> t = Ballistics::CalculateBallisticFlightTime({0, 0, 0}, {10, 0, 0}, 10, 45, 10);
  ASSERT_TRUE(t);
  EXPECT_NEAR(*t, std::sqrt(2.0f), 1e-3f);
}

TEST(BallisticsTest, LinearLeadAndFlightTime) {
  // Acceleration 0: t = D / v.
  EXPECT_NEAR(*Ballistics::CalculateLinearFlightTime({0, 0, 0}, {0, 0, 20}, 10, 0), 2.0f, 1e-5f);
  // Decelerating so hard the projectile never arrives: no time, and the lead keeps the target.
  EXPECT_FALSE(Ballistics::CalculateLinearFlightTime({0, 0, 0}, {0, 0, 20}, 1, -10));
  // With speed 1 and deceleration 10 the shot stops after v * v / (2 * a) = 0.05 units, far short
  // of 20.
  EXPECT_EQ(Ballistics::CalculateLinearLeadingTargetPoint({0, 0, 0}, {0, 0, 20}, {1, 0, 0}, 1, -10, 2),
            glm::vec3(0, 0, 20));
  // Precision 0 returns the target; a moving target is led along its velocity.
  EXPECT_EQ(Ballistics::CalculateLinearLeadingTargetPoint({0, 0, 0}, {0, 0, 20}, {5, 0, 0}, 10, 0, 0),
            glm::vec3(0, 0, 20));
  // The first flight takes 20 / 10 = 2 s, in which the target drifts to x = 10. Aiming there
  // lengthens the flight and pushes the lead further, so x must end above 9.
  const glm::vec3 led = Ballistics::CalculateLinearLeadingTargetPoint({0, 0, 0}, {0, 0, 20}, {5, 0, 0}, 10, 0, 2);
  EXPECT_GT(led.x, 9.0f);
  EXPECT_TRUE(Finite(led));
  // Start and target coincide, so there is no direction to normalise.
  EXPECT_EQ(Ballistics::CalculateLinearFireVector({1, 1, 1}, {1, 1, 1}, 5), glm::vec3(0.0f));
}

TEST(BallisticsTest, BallisticLeadBelowPrecisionTwoIsTheTarget) {
  for (int precision : {0, 1})
    EXPECT_EQ(Ballistics::CalculateBallisticLeadingTargetPointWithSpeed({0, 0, 0}, {5, 0, 0}, {1, 0, 0}, 10,
                                                                        Arc::UseLow, 10, precision),
              glm::vec3(5, 0, 0));
  // The target moves along z alone, so the lead must grow in z and leave x at 5.
  const glm::vec3 led = Ballistics::CalculateBallisticLeadingTargetPointWithAngle({0, 0, 0}, {5, 0, 0}, {0, 0, 2}, 45,
                                                                                  Arc::UseLow, 10, 4);
  EXPECT_GT(led.z, 0.0f);
  EXPECT_NEAR(led.x, 5.0f, 1e-4f);
}

}  // namespace
