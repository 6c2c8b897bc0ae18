#pragma once
// Plain value types shared by the navigation world and its callers. Nothing here knows Recast or
// Detour: positions are glm vectors in world units (metres), angles are degrees unless a name says
// radians, and the vertical axis is +Y.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace host::navigation {

// ---- Areas ----------------------------------------------------------------------------------
// A navigation area is an index 0..k_MaxAreas-1; an area mask has bit i set for area i, and
// k_AllAreas (-1) allows every area. Area 1 ("Not Walkable") never produces walkable surface:
// geometry and volumes marked with it cut holes. Each area has a traversal cost multiplier.
inline constexpr int k_MaxAreas = 16;
inline constexpr int k_WalkableArea = 0;
inline constexpr int k_NotWalkableArea = 1;
inline constexpr int k_JumpArea = 2;
inline constexpr int k_AllAreas = -1;

struct NavAreaDefinition {
  std::string name;
  float cost = 1.0f;  // multiplier on distance walked inside the area; must be >= 1 for exact paths
};

// "Walkable" (cost 1), "Not Walkable", "Jump" (cost 2): the areas a world has unless told otherwise.
std::vector<NavAreaDefinition> DefaultAreas();

// ---- Build settings -------------------------------------------------------------------------
// The walkable surface is built for one agent size. Cell size decides the precision of the
// surface (and its build cost: a quarter of the cell size means sixteen times the cells).
struct NavBuildSettings {
  float agentRadius = 0.5f;  // the surface keeps this far from walls and carved obstacles
  float agentHeight = 2.0f;  // clearance needed above the floor
  float maxClimb = 0.4f;     // highest step an agent walks up
  float maxSlope = 45.0f;    // degrees; steeper triangles are not walkable
  float cellSize = 0.2f;     // horizontal voxel size
  float cellHeight = 0.1f;   // vertical voxel size
  int tileSize = 48;         // cells per tile side (tiles are the unit of carving)
  int maxObstacles = 1024;   // carving obstacles that can exist at once
};

// ---- Ids ------------------------------------------------------------------------------------
// A slot plus a generation: an id of a removed agent or obstacle never reaches its successor.
struct NavAgentId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != UINT32_MAX; }
  friend bool operator==(const NavAgentId&, const NavAgentId&) = default;
};

struct NavObstacleId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != UINT32_MAX; }
  friend bool operator==(const NavObstacleId&, const NavObstacleId&) = default;
};

// ---- Results --------------------------------------------------------------------------------
enum class NavPathStatus {
  Complete,  // the path ends at the destination (or within the agent radius of it)
  Partial,   // the destination cannot be reached; the path ends at the reachable point nearest to it
  Invalid,   // no path: the start is not on the mesh, or no mesh lies anywhere near the destination
};

// What a ray or a sample found. `mask` is the area-mask bit of the area at `position` (0 when the
// ray could not start on the mesh).
struct NavHit {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  int mask = 0;
  bool hit = false;
};

struct NavPathResult {
  NavPathStatus status = NavPathStatus::Invalid;
  int cornerCount = 0;  // corners written, the start position first and the path's end last
};

struct NavBuildResult {
  bool ok = false;
  std::string error;  // what failed and where, when !ok
  int tiles = 0;      // tile layers built
  int polygons = 0;
};

// ---- Obstacles ------------------------------------------------------------------------------
// A carving shape in world space. The world grows it by the agent radius (sideways) and by the
// agent height (downwards) before carving, so an agent's centre stays a radius away from it and no
// agent walks under something lower than its height.
struct NavObstacleShape {
  enum class Kind { Box, Cylinder };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};            // middle of the shape
  glm::vec3 halfExtents{0.5f};       // box, before rotation
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // box: a turn about +Y carves exactly; a tilted box
                                               // carves its world bounds
  float radius = 0.5f;               // cylinder
  float height = 2.0f;               // cylinder, centred on `center`, upright
};

// ---- Agents ---------------------------------------------------------------------------------
// Settings an agent's owner may change at any time; they apply from the next Step.
struct NavAgentParams {
  float speed = 3.5f;           // units per second along the path
  float acceleration = 8.0f;    // units per second²; <= 0 means instant
  float angularSpeed = 120.0f;  // degrees per second the facing turns toward the way
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  int areaMask = k_AllAreas;
  bool autoBraking = true;      // slow down so as to stop at the stopping distance
};

// What an agent's owner reads back after each Step.
struct NavAgentState {
  glm::vec3 position{0.0f};     // on the mesh when isOnNavMesh
  glm::vec3 velocity{0.0f};     // displacement of the last Step per second
  glm::vec3 facing{0.0f, 0.0f, 1.0f};  // unit, horizontal: the way the agent faces
  glm::vec3 destination{0.0f};  // as requested; the position when none was
  bool isOnNavMesh = false;
  bool hasPath = false;
  bool pathPending = false;     // a path request waits in the planner's queue or is being searched
  bool isStopped = false;
  NavPathStatus pathStatus = NavPathStatus::Complete;
};

// ---- Diagnostics ----------------------------------------------------------------------------
enum class NavLogLevel { Info, Warning, Error };
using NavLogSink = std::function<void(NavLogLevel, const std::string&)>;

}  // namespace host::navigation
