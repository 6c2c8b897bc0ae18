/*
 * Collects what a navigation mesh build needs from a list of surfaces. GatherSurfaces takes the
 * build settings from the first surface, then goes through the list in order: it checks each
 * surface, merges its named areas, adds its own boxes and walks entity trees for colliders. Errors
 * travel as strings, with an empty one meaning success. The first error ends the gathering and
 * leaves the output partly filled, so the output is usable only after an empty result.
 */
#include "host/navigation/source_gathering.h"

#include <fmt/format.h>

#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/transform.h"
#include "host/navigation/nav_mesh_surface.h"

namespace host::navigation {

namespace {

std::string SurfaceName(const NavMeshSurface& surface) {
  return fmt::format("NavMeshSurface on \"{}\"", surface.entity().name());
}

// Returns the first problem found. The float tests are written so that NaN fails them too: a
// comparison with NaN is false, which here leads to the error.
std::string CheckSettings(const NavMeshSurface& s) {
  auto positive = [&](const char* field, float value) -> std::string {
    if (value > 0.0f) return {};
    return fmt::format("{}: {} must be greater than 0 (it is {})", SurfaceName(s), field, value);
  };
  for (std::string error : {positive("cellSize", s.cellSize), positive("agentHeight", s.agentHeight)})
    if (!error.empty()) return error;
  if (!(s.agentRadius >= 0.0f)) return fmt::format("{}: agentRadius must not be negative (it is {})", SurfaceName(s), s.agentRadius);
  if (!(s.maxClimb >= 0.0f)) return fmt::format("{}: maxClimb must not be negative (it is {})", SurfaceName(s), s.maxClimb);
  if (!(s.maxSlope >= 0.0f && s.maxSlope < 90.0f))
    return fmt::format("{}: maxSlope must be from 0 to below 90 degrees (it is {})", SurfaceName(s), s.maxSlope);
  if (s.tileSize < 16 || s.tileSize > 255)
    return fmt::format("{}: tileSize must be from 16 to 255 cells (it is {})", SurfaceName(s), s.tileSize);
  return {};
}

// Adds the surface's areas to the shared list, matching by name. If one surface gives an area cost
// 3 and a later one gives it 5, the list holds a single entry with cost 5, still in its first
// position.
std::string MergeAreas(const NavMeshSurface& s, std::vector<NavAreaDefinition>& areas) {
  for (const NavMeshArea& area : s.areas) {
    if (area.name.empty()) return fmt::format("{}: an area has no name", SurfaceName(s));
    if (!(area.cost >= 1.0f))
      return fmt::format("{}: area \"{}\" has cost {}; costs must be at least 1", SurfaceName(s), area.name, area.cost);
    auto existing = std::find_if(areas.begin(), areas.end(), [&](const NavAreaDefinition& a) { return a.name == area.name; });
    if (existing != areas.end()) {
      existing->cost = area.cost;
      continue;
    }
    // Tested after the name lookup, so a full list still accepts new costs for areas it already
    // has.
    if (areas.size() >= static_cast<std::size_t>(k_MaxAreas))
      return fmt::format("{}: at most {} areas can be named (\"{}\" is one too many)", SurfaceName(s), k_MaxAreas, area.name);
    areas.push_back({area.name, area.cost});
  }
  return {};
}


// Depth first through an entity's hierarchy, carrying the modifiers' area down.
void GatherTree(const Entity& entity, int area, LayerMask layerMask, NavGeometry& geometry) {
  // An inactive entity ends the walk for its whole subtree.
  if (!entity.activeInHierarchy()) return;
  if (const NavMeshModifier* modifier = entity.GetComponent<NavMeshModifier>();
      modifier && modifier->enabled()) {
    // Returning before the loop over the children leaves out everything below this entity as well.
    if (modifier->ignoreFromBuild) return;
    // `area` is this call's own copy, so the override reaches this entity and its descendants but
    // not its siblings. A deeper modifier can override it again.
    if (modifier->overrideArea) area = modifier->area;
  }
  // The mask filters only this entity's own colliders; children on other layers are still visited.
  if (layerMask.Contains(entity.layer())) AddColliderGeometry(entity, area, geometry);
  for (const Transform* child : entity.transform().children()) GatherTree(child->entity(), area, layerMask, geometry);
}

void AddOwnBoxes(const NavMeshSurface& s, NavGeometry& geometry) {
  const glm::mat4& toWorld = s.transform().localToWorldMatrix();
  for (const NavMeshBox& box : s.boxes) {
    // Read from right to left: scale, rotate, move, then the surface's own transform. With size
    // (2, 1, 4), center (5, 0, 0) and no rotation, the point (0.5, 0.5, 0.5) becomes (1, 0.5, 2)
    // and then (6, 0.5, 2) in the surface's space.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), box.center) *
                            glm::mat4_cast(QuaternionFromEuler(box.rotation)) * glm::scale(glm::mat4(1.0f), box.size);
    geometry.AddBox(toWorld * local, box.area);
  }
}

}  // namespace

std::string GatherSurfaces(std::span<NavMeshSurface* const> surfaces, SurfaceBuildInput& out) {
  // Clears whatever an earlier gathering left in the output.
  out = SurfaceBuildInput{};
  if (surfaces.empty()) return "no navigation surface is enabled";
  const NavMeshSurface& first = *surfaces.front();
  out.settings.agentRadius = first.agentRadius;
  out.settings.agentHeight = first.agentHeight;
  out.settings.maxClimb = first.maxClimb;
  out.settings.maxSlope = first.maxSlope;
  out.settings.cellSize = first.cellSize;
  // Height steps are half the horizontal cell: a cell size of 0.3 gives 0.15.
  out.settings.cellHeight = first.cellSize * 0.5f;
  out.settings.tileSize = first.tileSize;
  // The defaults go in first, so a surface that names one of them changes its cost instead of
  // adding a second entry.
  out.areas = DefaultAreas();

  bool collectedAll = false;
  for (const NavMeshSurface* surface : surfaces) {
    if (std::string error = CheckSettings(*surface); !error.empty()) return error;
    if (std::string error = MergeAreas(*surface, out.areas); !error.empty()) return error;
    // Own boxes are added for every surface, whichever way it collects colliders.
    AddOwnBoxes(*surface, out.geometry);
    if (surface->collectObjects == NavMeshCollectObjects::Children) {
      GatherTree(surface->entity(), surface->defaultArea, surface->layerMask, out.geometry);
    } else if (!collectedAll) {
      // Every root of every loaded scene, once even when several surfaces collect everything.
      collectedAll = true;
      // The first surface that collects everything decides the default area and layer mask for
      // this walk; later ones add only their areas and boxes.
      if (const Engine* engine = surface->entity().engine())
        for (const auto& scene : engine->scenes())
          for (const Entity* root : scene->roots()) GatherTree(*root, surface->defaultArea, surface->layerMask, out.geometry);
    }
  }
  return {};
}

}  // namespace host::navigation
