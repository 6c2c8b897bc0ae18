#pragma once
// How our build settings and areas map onto Recast's voxel grid and area ids.
//
// Areas: our area a (0..k_MaxAreas-1) is Recast area a + 1, except "Not Walkable", which is Recast's
// null area (no surface). Polygons of area a carry flag bit a, so an area mask is exactly a Detour
// query filter's include flags.

#include "host/navigation/nav_types.h"

namespace host::navigation {

inline unsigned char RecastAreaOf(int area) {
  if (area == k_NotWalkableArea || area < 0 || area >= k_MaxAreas) return 0;
  return static_cast<unsigned char>(area + 1);
}

// -1 for Recast's null area.
inline int AreaOfRecast(unsigned char recastArea) { return static_cast<int>(recastArea) - 1; }

inline unsigned short AreaFlags(unsigned char recastArea) {
  const int area = AreaOfRecast(recastArea);
  return area >= 0 && area < k_MaxAreas ? static_cast<unsigned short>(1u << area) : 0;
}

// The build settings in voxels.
struct VoxelConfig {
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  float walkableSlope = 45.0f;
  int walkableHeight = 20;  // cells of clearance
  int walkableClimb = 4;    // cells an agent steps up
  int walkableRadius = 3;   // cells kept from walls
  int tileSize = 48;        // cells per tile side
  int borderSize = 6;       // cells rasterised around a tile so its edges match its neighbours'
  float maxSimplificationError = 1.3f;  // cells a contour edge may stray from the voxels
};

VoxelConfig MakeVoxelConfig(const NavBuildSettings& settings);

}  // namespace host::navigation
