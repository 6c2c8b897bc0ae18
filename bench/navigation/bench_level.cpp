/*
 * Generates the benchmark map in a fixed order: the ground and wall boxes are built into the world
 * first, then the towers are added as obstacles and the world is brought up to date. The spawn
 * points and the gap blocker are separate hard-coded coordinates, so a change to the map must be
 * matched in them by hand.
 */
#include "bench_level.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace nav_bench {

using host::navigation::NavObstacleShape;

namespace {

NavObstacleShape Box(glm::vec3 center, glm::vec3 halfExtents) {
  NavObstacleShape s;
  s.center = center;
  s.halfExtents = halfExtents;
  return s;
}

}  // namespace

void BuildLevel(host::navigation::NavWorld& world) {
  host::navigation::NavGeometry level;
  level.AddBox(glm::vec3(0, -0.5f, 0), glm::vec3(50, 0.5f, 50));
  // The wall along x = 0, open for |z| < 6.
  level.AddBox(glm::vec3(0, 1.5f, 28), glm::vec3(1, 1.5f, 22));
  level.AddBox(glm::vec3(0, 1.5f, -28), glm::vec3(1, 1.5f, 22));
  const host::navigation::NavBuildResult built = world.Build(level);
  if (!built.ok) {
    std::fprintf(stderr, "benchmark level: %s\n", built.error.c_str());
    std::abort();
  }
  // 30 towers of 2 x 2 on a fixed pseudo-random scatter, clear of the spawn field, the gap and the base.
  std::uint32_t seed = 12345;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the fraction stays below 1.
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int placed = 0; placed < 30;) {
    // Towers reach no further west than x = -37, half a unit from the last spawn column at -37.5.
    const glm::vec3 at(next(-36, 40), 1, next(-45, 45));
    if (std::abs(at.x) < 5 && std::abs(at.z) < 10) continue;  // the gap
    if (at.x > 38 && std::abs(at.z) < 6) continue;             // the base
    world.AddObstacle(Box(at, glm::vec3(1, 1, 1)));
    ++placed;
  }
  world.UpdateUntilUpToDate();
}

std::vector<glm::vec3> SpawnPoints() {
  std::vector<glm::vec3> points;
  for (int i = 0; i < k_Agents; ++i)
    points.emplace_back(-47.0f + static_cast<float>(i % 20) * 0.5f, 0.0f, -20.0f + static_cast<float>(i / 20) * 1.6f);
  return points;
}

// Spanning z from -7 to 7, it overlaps each wall end by one unit.
NavObstacleShape GapBlocker() { return Box(glm::vec3(0, 1, 0), glm::vec3(1.5f, 1, 7)); }

}  // namespace nav_bench
