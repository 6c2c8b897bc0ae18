#pragma once
// The benchmark level: 100 x 100 units of ground cut in two by a wall with one 12-unit gap (the
// corridor every agent crosses), 30 towers carved around the map, a spawn field on the west side
// and a home base on the east.

#include <vector>

#include <glm/vec3.hpp>

#include "host/navigation/nav_world.h"

namespace nav_bench {

inline constexpr glm::vec3 k_HomeBase{46.0f, 0.0f, 0.0f};
inline constexpr int k_Agents = 500;

// Builds the level into `world` and carves its 30 towers (aborts on failure: a benchmark without
// its level measures nothing).
void BuildLevel(host::navigation::NavWorld& world);

// Where the 500 agents start.
std::vector<glm::vec3> SpawnPoints();

// A tower that closes the gap completely.
host::navigation::NavObstacleShape GapBlocker();

}  // namespace nav_bench
