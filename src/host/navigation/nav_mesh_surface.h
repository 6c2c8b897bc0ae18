#pragma once
// NavMeshSurface: the walkable ground of a scene. When the scene has loaded (before the first frame
// that needs it) the enabled surfaces build one tiled navigation mesh from their source geometry:
// - the solid (non-trigger), static (no Rigidbody) box, sphere and capsule colliders of the
//   surface's own hierarchy (`collectObjects` Children) or of every loaded entity (`collectObjects`
//   All), on the layers of `layerMask`; entities that carry a NavMeshAgent or a NavMeshObstacle are
//   left out (they move or carve at run time);
// - the surface's own `boxes`, in its entity's frame (ground that has no collider).
// An upward face no steeper than `maxSlope` is walkable; all geometry blocks. A NavMeshModifier on
// an entity leaves its hierarchy out of the build or gives it another area.
//
// The mesh is built for one agent size: it keeps `agentRadius` from walls, needs `agentHeight` of
// clearance and climbs steps up to `maxClimb`. When several surfaces are enabled their geometry is
// combined and the settings of the first one enabled are used.
//
// Areas: 0 "Walkable", 1 "Not Walkable" (removes ground), 2 "Jump" (cost 2) are built in; `areas`
// names more (indices 3, 4, ... in list order; an entry with a built-in name only sets its cost).

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "host/core/behaviour.h"
#include "host/physics/layer_mask.h"

namespace host {

class TypeRegistry;

enum class NavMeshCollectObjects { All, Children };

struct NavMeshArea {
  std::string name;
  float cost = 1.0f;  // multiplier on the distance walked inside the area (at least 1)
};

// A box of walkable ground in the surface's frame.
struct NavMeshBox {
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
  int area = 0;
};

class NavMeshSurface : public Behaviour {
 public:
  static void Register(TypeRegistry& registry);

  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;  // degrees
  float cellSize = 0.2f;   // horizontal precision of the mesh (smaller is finer and slower to build)
  int tileSize = 48;       // cells per tile side; carving rebuilds whole tiles
  NavMeshCollectObjects collectObjects = NavMeshCollectObjects::Children;
  LayerMask layerMask = LayerMask::all();  // layers whose colliders count (both collection modes)
  int defaultArea = 0;     // area of the geometry no modifier overrides
  std::vector<NavMeshArea> areas;
  std::vector<NavMeshBox> boxes;

  // Builds the mesh again now from the current geometry (agents are placed again, obstacles
  // carved again). The scene's first build happens by itself.
  void BuildNavMesh();
  // The error of the last build, empty when it succeeded.
  const std::string& lastBuildError() const { return m_LastBuildError; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  std::string m_LastBuildError;
};

// Changes how the colliders of its entity and its children enter a surface's build.
class NavMeshModifier : public Behaviour {
 public:
  static void Register(TypeRegistry& registry);

  bool ignoreFromBuild = false;
  bool overrideArea = false;
  int area = 0;
};

}  // namespace host
