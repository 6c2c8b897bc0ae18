/*
 * Converts world-unit settings to whole voxels, rounding against the agent: height and radius up,
 * climb down. With cellSize 0.2, a radius of 0.5 is 2.5 cells, so walkableRadius becomes 3 and
 * borderSize 6.
 */
#include "host/navigation/mesh_build/build_config.h"

#include <algorithm>
#include <cmath>

namespace host::navigation {

VoxelConfig MakeVoxelConfig(const NavBuildSettings& s) {
  VoxelConfig c;
  c.cellSize = s.cellSize;
  c.cellHeight = s.cellHeight > 0.0f ? s.cellHeight : s.cellSize * 0.5f;
  c.walkableSlope = s.maxSlope;
  c.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / c.cellHeight)));
  c.walkableClimb = std::max(0, static_cast<int>(std::floor(s.maxClimb / c.cellHeight)));
  c.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / c.cellSize)));
  c.tileSize = std::clamp(s.tileSize, 16, 255);  // tile-cache layers store their size in a byte
  c.borderSize = c.walkableRadius + 3;
  return c;
}

}  // namespace host::navigation
