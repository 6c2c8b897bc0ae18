#pragma once
// Small levels for the navigation tests: open ground and a corridor, built with the default agent
// (radius 0.5, height 2) on 0.2-unit cells.

#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "host/navigation/nav_world.h"

namespace host::navigation::test {

// 40 x 40 units of flat ground, top at y = 0, centred on the origin.
inline NavGeometry OpenGround() {
  NavGeometry g;
  g.AddBox(glm::vec3(0, -0.5f, 0), glm::vec3(20, 0.5f, 20));
  return g;
}

// A corridor 4 units wide (z in [-2, 2]) and 30 long (x in [-15, 15]); its walkable middle is
// z in [-1.5, 1.5] once the agent radius is kept from the edges.
inline NavGeometry Corridor() {
  NavGeometry g;
  g.AddBox(glm::vec3(0, -0.5f, 0), glm::vec3(15, 0.5f, 2));
  return g;
}

inline NavObstacleShape BoxAt(glm::vec3 center, glm::vec3 halfExtents) {
  NavObstacleShape s;
  s.kind = NavObstacleShape::Kind::Box;
  s.center = center;
  s.halfExtents = halfExtents;
  return s;
}

inline NavObstacleShape CylinderAt(glm::vec3 center, float radius, float height) {
  NavObstacleShape s;
  s.kind = NavObstacleShape::Kind::Cylinder;
  s.center = center;
  s.radius = radius;
  s.height = height;
  return s;
}

inline void BuildOrFail(NavWorld& world, const NavGeometry& geometry) {
  const NavBuildResult result = world.Build(geometry);
  ASSERT_TRUE(result.ok) << result.error;
}

inline std::vector<glm::vec3> PathCorners(NavWorld& world, glm::vec3 from, glm::vec3 to,
                                          NavPathStatus& status, int areaMask = k_AllAreas) {
  std::vector<glm::vec3> corners(64);
  const NavPathResult result = world.CalculatePath(from, to, areaMask, corners);
  corners.resize(static_cast<size_t>(result.cornerCount));
  status = result.status;
  return corners;
}

inline float PolylineLength(const std::vector<glm::vec3>& corners) {
  float length = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

// Steps until `done` holds or `maxSteps` pass; returns the steps taken.
template <typename Done>
int StepUntil(NavWorld& world, float dt, int maxSteps, Done done) {
  for (int i = 0; i < maxSteps; ++i) {
    if (done()) return i;
    world.Step(dt);
  }
  return maxSteps;
}

}  // namespace host::navigation::test
