#pragma once
// NavMesh: questions to the scene's navigation mesh (the one the enabled NavMeshSurfaces built),
// asked of the current engine's NavigationSystem. Before any surface has built a mesh every query
// finds nothing.
//
// Area masks: bit i stands for area i; NavMesh::AllAreas (-1) allows every area. The built-in areas
// are 0 "Walkable", 1 "Not Walkable" (never walkable) and 2 "Jump"; a surface may name more.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace host {

enum class NavMeshPathStatus {
  Complete,  // the path ends at the destination
  Partial,   // the destination cannot be reached: the path ends at the reachable point nearest it
  Invalid,   // no path at all (the start is off the mesh, or no mesh lies near the destination)
};

// What a ray or a sample found on the mesh.
struct NavMeshHit {
  glm::vec3 position{0.0f};  // where the ray stopped, or the mesh point found
  glm::vec3 normal{0.0f};    // the boundary's outward normal where a ray stopped (horizontal)
  float distance = 0.0f;     // from the source
  int mask = 0;              // area-mask bit of the area at `position`
  bool hit = false;
};

// A whole planned path: the straightened corners from the start to the path's end.
struct NavMeshPath {
  std::vector<glm::vec3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // Walks a straight line over the mesh surface from the mesh point under `sourcePosition` toward
  // `targetPosition`. True when the walk stops short of the target: at the mesh's boundary (a wall,
  // a carved obstacle, an excluded area; `hit` is that point) or at once because the source is not
  // on the mesh (`hit` is the source, distance 0). False when the target is reached.
  static bool Raycast(const glm::vec3& sourcePosition, const glm::vec3& targetPosition, NavMeshHit& hit,
                      int areaMask);
  // The mesh point nearest `sourcePosition` within `maxDistance`; false when there is none.
  static bool SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask);
  // Plans a path at once (outside the agents' per-frame budget). False when the path is invalid.
  static bool CalculatePath(const glm::vec3& sourcePosition, const glm::vec3& targetPosition, int areaMask,
                            NavMeshPath& path);

  // The index of the area of that name, or -1.
  static int GetAreaFromName(std::string_view name);
  static float GetAreaCost(int area);
  static void SetAreaCost(int area, float cost);

  // Writes the mesh polygons as a Wavefront OBJ file. False (with `error` set) when there is no mesh
  // or the file cannot be written.
  static bool DumpObj(const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace host
