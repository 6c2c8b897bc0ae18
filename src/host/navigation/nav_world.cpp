/*
 * Keeps a Detour navigation mesh, the obstacles cut into it and the agents walking on it in step
 * with one another. Build makes the mesh and places the agents on it; from then on Step drives
 * everything in a fixed order: agent filters, carving, release of postponed replans, path search,
 * movement. Obstacle calls only queue changes, and destination calls only queue requests, which
 * Step works off within its budgets. Two things tie the parts together: meshVersion, which tells
 * the planner that tiles have changed, and the deferred flag, which holds replans back while
 * carving is unfinished.
 */
#include "host/navigation/nav_world.h"

#include <algorithm>
#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "host/navigation/mesh_build/build_tiles.h"
#include "host/navigation/mesh_build/carve_obstacles.h"
#include "host/navigation/runtime/agent_motion.h"
#include "host/navigation/runtime/agent_pool.h"
#include "host/navigation/runtime/area_table.h"
#include "host/navigation/runtime/mesh_queries.h"
#include "host/navigation/runtime/obj_dump.h"
#include "host/navigation/runtime/path_planner.h"

namespace host::navigation {

namespace {

// Agents wait this many Steps at most for carving to settle before they plan anyway (an obstacle
// that moves every frame would otherwise hold them forever).
constexpr std::uint64_t k_MaxDeferSteps = 8;
// Bounds the loops that carve without a budget, so they end even if the tile cache does not report
// itself done.
constexpr int k_MaxFlushRounds = 100000;

// Drops the vertical part and normalises the rest: (3, 5, 4) has horizontal length 5 and gives
// (0.6, 0, 0.8). A zero or purely vertical vector has no heading, so it falls back to +Z instead
// of dividing by zero and spreading NaN into the facing.
glm::vec3 HorizontalUnit(glm::vec3 v) {
  v.y = 0.0f;
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace

// Members are initialised in the order they are declared, not in the order of the constructor's
// list. query must therefore stay above motion and queries, which are constructed from *query, and
// def above the members that read it.
struct NavWorld::Impl {
  explicit Impl(NavWorldDefinition d)
      : def(std::move(d)), areas(def.areas), obstacles(def.log), agents(std::max(16, def.maxPathPolys)),
        query(dtAllocNavMeshQuery()), motion(*query),
        queries(*query, areas, std::max(16, def.maxPathPolys)) {
    // Needed here as well as in Build, so that the search extents are set before the first mesh
    // exists.
    DeriveSettings();
  }
  // The members are destroyed after this body has run, so the destructors of motion and queries
  // must not use the query.
  ~Impl() { dtFreeNavMeshQuery(query); }

  NavWorldDefinition def;
  AreaTable areas;
  TiledNavMesh mesh;
  ObstacleSet obstacles;
  AgentPool agents;
  PathPlanner planner;
  dtNavMeshQuery* query;  // for everything but the planner's searches
  AgentMotion motion;
  MeshQueries queries;

  MotionSettings motionSettings;
  PlanSettings planSettings;
  glm::vec3 raySourceExtents{0.9f, 2.0f, 0.9f};
  // Set when Flush hands changes to the tile cache and cleared only when mesh.Update reports done,
  // which can be several Steps later.
  bool cacheBusy = false;  // the tile cache holds changes not yet built into the mesh
  std::uint64_t meshVersion = 0;
  std::uint64_t stepCount = 0;
  // deferredSince holds the Step in which the first agent of the current batch was deferred.
  // Agents joining later do not move it, so the wait stays bounded even if carving keeps deferring
  // more of them.
  bool hasDeferred = false;
  std::uint64_t deferredSince = 0;
  NavAgentParams scratchParams;
  NavAgentState noState;

  void Log(NavLogLevel level, const std::string& line) const {
    if (def.log) def.log(level, line);
  }

  // Search distances follow the agent size the mesh is built for.
  void DeriveSettings() {
    // With agentRadius 0.5 and cellSize 0.25, near is 1.0 + 0.5 = 1.5, the recovery reach 4.5, the
    // destination reach max(5, 2) = 5 and the reach tolerance 1.0. The destination reach grows
    // with the agent only above a radius of 1.25.
    const NavBuildSettings& b = def.build;
    const float near = b.agentRadius * 2.0f + b.cellSize * 2.0f;
    motionSettings.placeExtents = {near, b.agentHeight, near};
    motionSettings.recoverExtents = {near + 3.0f, b.agentHeight, near + 3.0f};
    const float destination = std::max(5.0f, b.agentRadius * 4.0f);
    planSettings.destinationExtents = {destination, b.agentHeight, destination};
    // Erosion rounds up to whole cells and contour simplification moves edges by about a cell.
    planSettings.reachTolerance = b.agentRadius + b.cellSize * 2.0f;
    raySourceExtents = motionSettings.placeExtents;
  }

  // Brings the agent's Detour filter in line with its area mask and the area table, and does
  // nothing when both are unchanged. params() hands out a plain reference, so comparing here is
  // how a changed mask is noticed.
  void SyncFilter(std::uint32_t index, AgentRecord& a) {
    if (a.filterMask == a.params.areaMask && a.filterVersion == areas.version()) return;
    const bool maskChanged = a.filterMask != a.params.areaMask;
    areas.Configure(a.filter, a.params.areaMask);
    a.filterMask = a.params.areaMask;
    a.filterVersion = areas.version();
    // Only a new mask asks for a new path, since the old one may cross areas now forbidden. A
    // change to the area table alone updates the filter and leaves the current path in place.
    if (maskChanged && a.hasDestination && a.state.isOnNavMesh && mesh.built())
      planner.Request(agents, index);
  }

  // Postpones a replan until carving settles, so that a path is not planned on a mesh about to
  // change again. An agent that already has a plan in any other state, or is already deferred,
  // keeps it.
  void Defer(AgentRecord& a) {
    if (a.plan != AgentRecord::Plan::None) return;
    a.SetPlan(AgentRecord::Plan::Deferred);
    if (!hasDeferred) {
      hasDeferred = true;
      deferredSince = stepCount;
    }
  }

  // Turns the postponed replans into ordinary planner requests. An agent whose plan was cancelled
  // or replaced in the meantime is no longer Deferred and is passed over, so the flag may safely
  // outlast the agents that set it.
  void ReleaseDeferred() {
    agents.ForEach([&](std::uint32_t index, AgentRecord& a) {
      if (a.plan == AgentRecord::Plan::Deferred) planner.Request(agents, index);
    });
    hasDeferred = false;
  }

  // Must follow a carve that changed tiles, because corridors may then refer to polygons that have
  // been replaced.
  void AfterMeshChange() {
    ++meshVersion;
    agents.ForEach([&](std::uint32_t index, AgentRecord& a) {
      if (motion.Revalidate(a, motionSettings)) Defer(a);
      // Checked after Defer, so that an agent no longer on the mesh does not keep a plan, not even
      // the one just deferred.
      if (!a.state.isOnNavMesh && a.plan != AgentRecord::Plan::None) planner.Cancel(agents, index);
    });
  }

  // Queued obstacles count as outstanding only when there is a mesh to carve. Otherwise the loops
  // that wait for this would run through all their rounds, as Carve does nothing without a mesh.
  bool upToDate() const { return !cacheBusy && (!mesh.built() || !obstacles.hasQueued()); }

  // Flushes obstacle changes and rebuilds at most `maxTiles` tiles; returns whether tiles changed.
  bool Carve(int maxTiles) {
    if (!mesh.built()) return false;
    // Flushing comes first so that new changes join the work of this same call. A true result
    // marks the cache busy, and it stays busy over later calls until Update is done.
    if (obstacles.hasQueued() && obstacles.Flush(*mesh.tileCache(), def.build)) cacheBusy = true;
    if (!cacheBusy) return false;
    bool done = false;
    mesh.Update(maxTiles, done);
    cacheBusy = !done;
    return true;
  }

  // Stops the agent where it stands and empties its corridor, with polygon reference 0 for no
  // polygon. hasDestination is left alone on purpose: a later Build that gets the agent back onto
  // the mesh then plans towards the old destination again.
  void OffMesh(std::uint32_t index, AgentRecord& a) {
    planner.Cancel(agents, index);
    a.state.isOnNavMesh = false;
    a.state.hasPath = false;
    a.state.velocity = glm::vec3(0.0f);
    a.waitingAtEnd = a.cutShort = a.lostByCarving = false;
    a.corridor.reset(0, &a.state.position.x);
    ++a.remainingStamp;
  }
};

NavWorld::NavWorld(NavWorldDefinition definition)
    : m_Impl(std::make_unique<Impl>(std::move(definition))) {}

NavWorld::~NavWorld() = default;

// ---- Building --------------------------------------------------------------------------------

NavBuildResult NavWorld::Build(const NavGeometry& geometry) {
  Impl& w = *m_Impl;
  // Pending searches belong to the mesh about to be replaced, so they are dropped before it goes.
  w.planner.Clear(w.agents);
  w.hasDeferred = false;
  w.cacheBusy = false;
  // SetBuildSettings only stores the new values; the extents derived from them change here,
  // together with the mesh.
  w.DeriveSettings();
  NavBuildResult result;
  if (auto error = w.mesh.Build(geometry, w.def.build)) {
    result.error = *error;
    w.Log(NavLogLevel::Error, result.error);
    w.agents.ForEach([&](std::uint32_t index, AgentRecord& a) { w.OffMesh(index, a); });
    w.obstacles.OnTileCacheReplaced();
    return result;
  }
  if (dtStatusFailed(w.query->init(w.mesh.navMesh(), w.def.maxSearchNodes)) ||
      !w.planner.Init(w.mesh.navMesh(), w.def.maxSearchNodes, std::max(16, w.def.maxPathPolys))) {
    w.mesh.Reset();
    result.error = "navigation build: the query objects could not be created (out of memory?)";
    w.Log(NavLogLevel::Error, result.error);
    return result;
  }
  w.obstacles.OnTileCacheReplaced();
  // Carves all obstacles before any agent is placed, so none is put on ground that an obstacle
  // covers. The budget of 1 << 20 tiles per round amounts to no limit. AfterMeshChange is not
  // needed, since the agents are placed afresh below.
  for (int round = 0; round < k_MaxFlushRounds && !w.upToDate(); ++round) w.Carve(1 << 20);
  ++w.meshVersion;

  w.agents.ForEach([&](std::uint32_t index, AgentRecord& a) {
    // SyncFilter compares this stored version with that of the area table; resetting it discards
    // what was recorded for the previous mesh.
    a.filterVersion = 0;
    w.SyncFilter(index, a);
    // Read before Place, so the decision to plan again rests on what the agent wanted before it
    // was moved.
    const bool wanted = a.hasDestination;
    w.motion.Place(a, a.state.position, w.motionSettings);
    if (a.state.isOnNavMesh && wanted) w.planner.Request(w.agents, index);
  });

  result.ok = true;
  result.tiles = w.mesh.layerCount();
  result.polygons = w.mesh.PolygonCount();
  w.Log(NavLogLevel::Info, fmt::format("navigation: built {} tiles with {} polygons", result.tiles,
                                       result.polygons));
  return result;
}

void NavWorld::Clear() {
  Impl& w = *m_Impl;
  w.planner.Clear(w.agents);
  w.mesh.Reset();
  w.cacheBusy = false;
  w.hasDeferred = false;
  w.obstacles.OnTileCacheReplaced();
  w.agents.ForEach([&](std::uint32_t index, AgentRecord& a) { w.OffMesh(index, a); });
}

bool NavWorld::hasMesh() const { return m_Impl->mesh.built(); }
const NavBuildSettings& NavWorld::buildSettings() const { return m_Impl->def.build; }
void NavWorld::SetBuildSettings(const NavBuildSettings& settings) { m_Impl->def.build = settings; }

// ---- Areas -----------------------------------------------------------------------------------

void NavWorld::SetAreas(std::vector<NavAreaDefinition> areas) { m_Impl->areas.Replace(std::move(areas)); }
int NavWorld::areaCount() const { return m_Impl->areas.count(); }
int NavWorld::GetAreaFromName(std::string_view name) const { return m_Impl->areas.IndexOf(name); }
const std::string& NavWorld::GetAreaName(int area) const { return m_Impl->areas.NameOf(area); }
float NavWorld::GetAreaCost(int area) const { return m_Impl->areas.CostOf(area); }
void NavWorld::SetAreaCost(int area, float cost) { m_Impl->areas.SetCost(area, cost); }

// ---- Obstacles -------------------------------------------------------------------------------

NavObstacleId NavWorld::AddObstacle(const NavObstacleShape& shape) { return m_Impl->obstacles.Add(shape); }
void NavWorld::MoveObstacle(NavObstacleId id, const NavObstacleShape& shape) { m_Impl->obstacles.Move(id, shape); }
void NavWorld::RemoveObstacle(NavObstacleId id) { m_Impl->obstacles.Remove(id); }
bool NavWorld::IsValid(NavObstacleId id) const { return m_Impl->obstacles.IsValid(id); }
int NavWorld::obstacleCount() const { return m_Impl->obstacles.count(); }
bool NavWorld::isUpToDate() const { return m_Impl->upToDate(); }

// Unlike Step, this revalidates the agents once after all carving rather than after each round,
// and then releases the deferred agents at once. The new requests still wait for the next Step to
// be searched.
void NavWorld::UpdateUntilUpToDate() {
  Impl& w = *m_Impl;
  bool changed = false;
  for (int round = 0; round < k_MaxFlushRounds && !w.upToDate(); ++round) changed |= w.Carve(1 << 20);
  if (changed) w.AfterMeshChange();
  if (w.hasDeferred && w.upToDate()) w.ReleaseDeferred();
}

// ---- Queries ---------------------------------------------------------------------------------

bool NavWorld::Raycast(glm::vec3 source, glm::vec3 target, NavHit& hit, int areaMask) const {
  if (!m_Impl->mesh.built()) {
    // Without a mesh the ray counts as stopped at its own source and the call returns true, while
    // SamplePosition reports failure with false.
    hit = {source, glm::vec3(0.0f), 0.0f, 0, true};
    return true;
  }
  return m_Impl->queries.Raycast(source, target, hit, areaMask, m_Impl->raySourceExtents);
}

bool NavWorld::SamplePosition(glm::vec3 position, NavHit& hit, float maxDistance, int areaMask) const {
  if (!m_Impl->mesh.built()) {
    hit = {};
    return false;
  }
  return m_Impl->queries.SamplePosition(position, hit, maxDistance, areaMask);
}

NavPathResult NavWorld::CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask,
                                      std::span<glm::vec3> corners) {
  Impl& w = *m_Impl;
  if (!w.mesh.built()) return {};
  // Passes on the same destination extents and reach tolerance that the planner gets in Step, so
  // both judge a destination by the same distances.
  return w.queries.CalculatePath(from, to, areaMask, corners, w.motionSettings.placeExtents,
                                 w.planSettings.destinationExtents, w.planSettings.reachTolerance);
}

// ---- Agents ----------------------------------------------------------------------------------

NavAgentId NavWorld::AddAgent(glm::vec3 position, glm::vec3 facing, const NavAgentParams& params) {
  Impl& w = *m_Impl;
  const NavAgentId id = w.agents.Add();
  AgentRecord& a = w.agents.At(id.index);
  a.params = params;
  a.state.position = position;
  a.state.destination = position;
  a.state.facing = HorizontalUnit(facing);
  // Reads the area mask, so it has to come after params is assigned. Without a mesh the agent
  // simply keeps the given position until a Build places it.
  w.SyncFilter(id.index, a);
  if (w.mesh.built()) w.motion.Place(a, position, w.motionSettings);
  return id;
}

void NavWorld::RemoveAgent(NavAgentId id) {
  Impl& w = *m_Impl;
  if (!w.agents.Find(id)) return;
  // The planner knows agents by index alone, so its request must go before the slot is given up;
  // otherwise it could end up serving another agent that takes the same index.
  w.planner.Cancel(w.agents, id.index);
  w.agents.Remove(id);
}

bool NavWorld::IsValid(NavAgentId id) const { return m_Impl->agents.Find(id) != nullptr; }
int NavWorld::agentCount() const { return m_Impl->agents.count(); }

NavAgentParams& NavWorld::params(NavAgentId id) {
  AgentRecord* a = m_Impl->agents.Find(id);
  if (a) return a->params;
  // Reset on each such call, so values written through one stale id are not read back through the
  // next.
  m_Impl->scratchParams = {};
  return m_Impl->scratchParams;
}

const NavAgentState& NavWorld::state(NavAgentId id) const {
  const AgentRecord* a = m_Impl->agents.Find(id);
  return a ? a->state : m_Impl->noState;
}

bool NavWorld::SetDestination(NavAgentId id, glm::vec3 destination) {
  Impl& w = *m_Impl;
  AgentRecord* a = w.agents.Find(id);
  if (!a || !a->state.isOnNavMesh || !w.mesh.built()) return false;
  // Takes over a mask written to params() since the last Step, so the request below is not planned
  // with the old one.
  w.SyncFilter(id.index, *a);
  a->state.destination = destination;
  a->hasDestination = true;
  w.planner.Request(w.agents, id.index);
  return true;
}

void NavWorld::ResetPath(NavAgentId id) {
  Impl& w = *m_Impl;
  AgentRecord* a = w.agents.Find(id);
  if (!a) return;
  w.planner.Cancel(w.agents, id.index);
  // With the destination forgotten, neither Relocate nor a later Build will plan for this agent
  // again. The corridor shrinks to its current first polygon, so the agent keeps its place on the
  // mesh, unlike in OffMesh.
  a->hasDestination = false;
  a->state.hasPath = false;
  a->state.pathStatus = NavPathStatus::Complete;
  a->state.velocity = glm::vec3(0.0f);
  a->waitingAtEnd = a->cutShort = false;
  a->speed = 0.0f;
  a->corridor.reset(a->corridor.getFirstPoly(), &a->state.position.x);
  ++a->remainingStamp;
}

// Stopping drops the speed but keeps path, destination and pending request, so the agent can go on
// later, starting from speed 0.
void NavWorld::SetStopped(NavAgentId id, bool stopped) {
  AgentRecord* a = m_Impl->agents.Find(id);
  if (!a) return;
  a->state.isStopped = stopped;
  if (stopped) {
    a->speed = 0.0f;
    a->state.velocity = glm::vec3(0.0f);
  }
}

bool NavWorld::Warp(NavAgentId id, glm::vec3 position) {
  Impl& w = *m_Impl;
  AgentRecord* a = w.agents.Find(id);
  if (!a) return false;
  // Comes before Place, because it resets the corridor at the old position; in the other order it
  // would undo part of the placing.
  ResetPath(id);
  if (!w.mesh.built()) {
    a->state.position = position;
    a->state.isOnNavMesh = false;
    return false;
  }
  return w.motion.Place(*a, position, w.motionSettings);
}

void NavWorld::Relocate(NavAgentId id, glm::vec3 position) {
  Impl& w = *m_Impl;
  AgentRecord* a = w.agents.Find(id);
  if (!a) return;
  // Cancels the request made from the old position but keeps hasDestination, which is what sets
  // this apart from Warp. The new request is made only after Place, and only if the agent landed
  // on the mesh.
  w.planner.Cancel(w.agents, id.index);
  if (!w.mesh.built()) {
    a->state.position = position;
    return;
  }
  w.motion.Place(*a, position, w.motionSettings);
  if (a->state.isOnNavMesh && a->hasDestination) w.planner.Request(w.agents, id.index);
}

void NavWorld::SetFacing(NavAgentId id, glm::vec3 facing) {
  if (AgentRecord* a = m_Impl->agents.Find(id)) a->state.facing = HorizontalUnit(facing);
}

float NavWorld::RemainingDistance(NavAgentId id) {
  AgentRecord* a = m_Impl->agents.Find(id);
  return a && m_Impl->mesh.built() ? m_Impl->motion.RemainingDistance(*a) : 0.0f;
}

int NavWorld::GetPathCorners(NavAgentId id, std::span<glm::vec3> out) {
  AgentRecord* a = m_Impl->agents.Find(id);
  if (!a || !m_Impl->mesh.built()) return 0;
  return m_Impl->motion.Corners(*a, out.data(), static_cast<int>(out.size()));
}

glm::vec3 NavWorld::PathEndPosition(NavAgentId id) const {
  const AgentRecord* a = m_Impl->agents.Find(id);
  if (!a) return glm::vec3(0.0f);
  // Without a path the corridor's target says nothing useful, so the end is where the agent
  // stands.
  if (!a->state.hasPath) return a->state.position;
  const float* t = a->corridor.getTarget();
  return {t[0], t[1], t[2]};
}

// ---- Frame -----------------------------------------------------------------------------------

void NavWorld::Step(float dt) {
  Impl& w = *m_Impl;
  ++w.stepCount;
  if (!w.mesh.built()) return;
  // Runs before path search and movement, so that settings written since the last Step apply to
  // both.
  w.agents.ForEach([&](std::uint32_t index, AgentRecord& a) { w.SyncFilter(index, a); });

  if (w.Carve(w.def.tileRebuildsPerStep)) w.AfterMeshChange();
  // Normally waits for carving to finish. If the first agent was deferred in Step 10 and obstacles
  // keep moving, 18 - 10 = 8 releases the batch in Step 18 at the latest. Releasing before Process
  // lets the requests be served in this same Step.
  if (w.hasDeferred && (w.upToDate() || w.stepCount - w.deferredSince >= k_MaxDeferSteps))
    w.ReleaseDeferred();

  w.planSettings.meshVersion = w.meshVersion;
  w.planner.Process(w.agents, w.planSettings, w.def.pathIterationsPerStep);
  w.agents.ForEach([&](std::uint32_t, AgentRecord& a) { w.motion.Move(a, dt); });
}

int NavWorld::pathIterationsPerStep() const { return m_Impl->def.pathIterationsPerStep; }
// Zero or negative values become 1, which leaves the planner some budget in each Step.
void NavWorld::set_pathIterationsPerStep(int iterations) { m_Impl->def.pathIterationsPerStep = std::max(1, iterations); }
void NavWorld::set_tileRebuildsPerStep(int tiles) { m_Impl->def.tileRebuildsPerStep = std::max(1, tiles); }

// ---- Tools -----------------------------------------------------------------------------------

bool NavWorld::DumpObj(const std::filesystem::path& path, std::string* error) const {
  if (!m_Impl->mesh.built()) {
    if (error) *error = "there is no navigation mesh to write (no surface was built)";
    return false;
  }
  return WriteNavMeshObj(*m_Impl->mesh.navMesh(), m_Impl->areas, path, error);
}

int NavWorld::polygonCount() const { return m_Impl->mesh.PolygonCount(); }
int NavWorld::queuedPathRequests() const {
  // The request being searched is not part of the queue count: three queued and one in search give
  // 4.
  return m_Impl->planner.queuedCount() + (m_Impl->planner.searching() ? 1 : 0);
}
// The mesh stays owned by the world. Do not keep the pointer across Build or Clear, which replace
// or drop it.
const dtNavMesh* NavWorld::detourNavMesh() const { return m_Impl->mesh.navMesh(); }

}  // namespace host::navigation
