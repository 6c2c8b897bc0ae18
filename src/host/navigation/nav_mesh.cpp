/*
 * Answers navigation queries by forwarding them to the current engine's NavWorld and translating
 * its results into the public types. Each query fetches the world through BuiltWorld, which asks
 * the system to ensure the mesh is built first, so a due build runs inside the query. Without an
 * engine there is no world, and the query gives a fixed fallback instead. No state is kept here
 * between calls.
 */
#include "host/navigation/nav_mesh.h"

#include "host/navigation/navigation_system.h"

namespace host {

namespace {

// The current engine's world with its mesh built, or null without an engine.
navigation::NavWorld* BuiltWorld() {
  NavigationSystem* system = NavigationSystem::Current();
  if (!system) return nullptr;
  system->EnsureBuilt();
  return &system->world();
}

NavMeshHit ToPublic(const navigation::NavHit& h) { return {h.position, h.normal, h.distance, h.mask, h.hit}; }

}  // namespace

bool NavMesh::Raycast(const glm::vec3& sourcePosition, const glm::vec3& targetPosition, NavMeshHit& hit,
                      int areaMask) {
  navigation::NavWorld* world = BuiltWorld();
  // Preset for the case without an engine: the ray counts as blocked at its own source, with
  // distance 0 and mask 0.
  navigation::NavHit found{sourcePosition, glm::vec3(0.0f), 0.0f, 0, true};
  const bool blocked = world ? world->Raycast(sourcePosition, targetPosition, found, areaMask) : true;
  hit = ToPublic(found);
  return blocked;
}

bool NavMesh::SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
  navigation::NavWorld* world = BuiltWorld();
  // Without an engine these defaults still overwrite `hit`, so a reused one doesn't keep an
  // earlier result.
  navigation::NavHit found;
  const bool ok = world && world->SamplePosition(sourcePosition, found, maxDistance, areaMask);
  hit = ToPublic(found);
  return ok;
}

bool NavMesh::CalculatePath(const glm::vec3& sourcePosition, const glm::vec3& targetPosition, int areaMask,
                            NavMeshPath& path) {
  // Reset before the engine check, so a reused path can't return false with old corners in it.
  path.corners.clear();
  path.status = NavMeshPathStatus::Invalid;
  navigation::NavWorld* world = BuiltWorld();
  if (!world) return false;
  // The world writes into existing elements, so the vector takes its full size first and is then
  // cut to the count reported: 3 corners leave size 3.
  path.corners.resize(navigation::NavWorld::k_MaxReportedCorners);
  const navigation::NavPathResult result = world->CalculatePath(sourcePosition, targetPosition, areaMask, path.corners);
  path.corners.resize(static_cast<std::size_t>(result.cornerCount));
  switch (result.status) {
    case navigation::NavPathStatus::Complete: path.status = NavMeshPathStatus::Complete; break;
    case navigation::NavPathStatus::Partial: path.status = NavMeshPathStatus::Partial; break;
    case navigation::NavPathStatus::Invalid: path.status = NavMeshPathStatus::Invalid; break;
  }
  return path.status != NavMeshPathStatus::Invalid;
}

int NavMesh::GetAreaFromName(std::string_view name) {
  navigation::NavWorld* world = BuiltWorld();
  // -1 is also the value of AllAreas, so test the result before building a mask from it.
  return world ? world->GetAreaFromName(name) : -1;
}

float NavMesh::GetAreaCost(int area) {
  navigation::NavWorld* world = BuiltWorld();
  return world ? world->GetAreaCost(area) : 1.0f;
}

void NavMesh::SetAreaCost(int area, float cost) {
  // Without an engine the cost is dropped, not kept for later.
  if (navigation::NavWorld* world = BuiltWorld()) world->SetAreaCost(area, cost);
}

bool NavMesh::DumpObj(const std::filesystem::path& path, std::string* error) {
  navigation::NavWorld* world = BuiltWorld();
  if (!world) {
    if (error) *error = "there is no engine, so no navigation mesh to write";
    return false;
  }
  return world->DumpObj(path, error);
}

}  // namespace host
