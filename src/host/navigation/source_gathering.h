#pragma once
// Turns the enabled NavMeshSurfaces into one build: the settings and areas of the first surface,
// and the geometry of all of them (their colliders, as each surface collects them, and their own
// boxes), with NavMeshModifiers applied.

#include <span>
#include <string>
#include <vector>

#include "host/navigation/nav_geometry.h"
#include "host/navigation/nav_types.h"

namespace host {
class Entity;
class NavMeshSurface;
}  // namespace host

namespace host::navigation {

struct SurfaceBuildInput {
  NavBuildSettings settings;
  std::vector<NavAreaDefinition> areas;
  NavGeometry geometry;
};

// Returns an error naming the surface and the field at fault, or an empty string.
std::string GatherSurfaces(std::span<NavMeshSurface* const> surfaces, SurfaceBuildInput& out);

// The solid colliders on `entity` itself, as geometry of `area` (collider_sources.cpp).
void AddColliderGeometry(const Entity& entity, int area, NavGeometry& geometry);

}  // namespace host::navigation
