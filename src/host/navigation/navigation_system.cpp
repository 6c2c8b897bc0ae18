/*
 * Connects the scene's navigation components with one NavWorld. Components register themselves and
 * receive a slot index; freed slots are reused through free lists. Update runs a wanted build,
 * pushes changed obstacles and agents into the world, steps it and writes the resulting poses back
 * to the entities. Each agent slot remembers the pose and transform version last exchanged, which
 * is how a move made by other code is told apart from the system's own writes.
 */
#include "host/navigation/navigation_system.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/navigation/nav_mesh_agent.h"
#include "host/navigation/nav_mesh_obstacle.h"
#include "host/navigation/nav_mesh_surface.h"
#include "host/navigation/source_gathering.h"

namespace host {

namespace {

// Squared distance, so it stands for a move of 0.0001 units.
constexpr float k_MovedEpsilonSquared = 1e-8f;

void LogNavigation(navigation::NavLogLevel level, const std::string& line) {
  switch (level) {
    case navigation::NavLogLevel::Info: Log::Info("{}", line); break;
    case navigation::NavLogLevel::Warning: Log::Warning("{}", line); break;
    case navigation::NavLogLevel::Error: Log::Error("{}", line); break;
  }
}

navigation::NavAgentParams ParamsOf(const NavMeshAgent& agent) {
  navigation::NavAgentParams p;
  p.speed = agent.speed();
  p.acceleration = agent.acceleration();
  p.angularSpeed = agent.angularSpeed();
  p.stoppingDistance = agent.stoppingDistance();
  p.radius = agent.radius();
  p.height = agent.height();
  p.areaMask = agent.areaMask();
  p.autoBraking = agent.autoBraking();
  return p;
}

// The obstacle's shape in world units (see nav_mesh_obstacle.h for how the entity's frame applies).
navigation::NavObstacleShape WorldShapeOf(const NavMeshObstacle& obstacle) {
  const Transform& t = obstacle.transform();
  // Mirrored entities have negative scale, which would otherwise produce negative sizes.
  const glm::vec3 scale = glm::abs(t.lossyScale());
  navigation::NavObstacleShape shape;
  shape.center = t.TransformPoint(obstacle.center());
  shape.rotation = t.rotation();
  if (obstacle.shape() == NavMeshObstacleShape::Box) {
    shape.kind = navigation::NavObstacleShape::Kind::Box;
    shape.halfExtents = glm::abs(obstacle.size()) * scale * 0.5f;
  } else {
    shape.kind = navigation::NavObstacleShape::Kind::Cylinder;
    // A cylinder has a single radius, so the larger horizontal scale wins and the carved area is
    // not too small: radius 0.5 with scale (2, 1, 3) gives 1.5.
    shape.radius = std::abs(obstacle.radius()) * std::max(scale.x, scale.z);
    shape.height = std::abs(obstacle.height()) * scale.y;
  }
  return shape;
}

// Whether a carved obstacle must be carved again: it moved farther than its threshold, turned or
// changed its size.
bool NeedsRecarve(const navigation::NavObstacleShape& carved, const navigation::NavObstacleShape& now,
                  float moveThreshold) {
  if (carved.kind != now.kind) return true;
  const glm::vec3 moved = now.center - carved.center;
  // A negative threshold counts as 0, so any movement recarves; squaring it unclamped would turn
  // -1 into a threshold of 1.
  const float threshold = std::max(moveThreshold, 0.0f);
  if (glm::dot(moved, moved) > threshold * threshold) return true;
  // A quaternion and its negation describe the same rotation, hence the absolute value. The dot
  // product is the cosine of half the angle between them.
  if (std::abs(glm::dot(carved.rotation, now.rotation)) < 0.99995f) return true;  // about 1 degree
  constexpr float k_SizeEpsilon = 1e-3f;
  return glm::any(glm::greaterThan(glm::abs(carved.halfExtents - now.halfExtents), glm::vec3(k_SizeEpsilon))) ||
         std::abs(carved.radius - now.radius) > k_SizeEpsilon || std::abs(carved.height - now.height) > k_SizeEpsilon;
}

}  // namespace

NavigationSystem::NavigationSystem() {
  navigation::NavWorldDefinition definition;
  // The world reports through this sink only, which keeps it independent of the engine's log.
  definition.log = LogNavigation;
  m_World = std::make_unique<navigation::NavWorld>(std::move(definition));
}

NavigationSystem::~NavigationSystem() = default;

// Creates the system on first use, and returns null when no engine is running.
NavigationSystem* NavigationSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->GetOrAddSystem<NavigationSystem>() : nullptr;
}

navigation::NavWorld& NavigationSystem::world() { return *m_World; }

void NavigationSystem::EnsureBuilt() {
  // Requests only set the flag, so many surfaces added in one frame cost a single build.
  if (m_BuildWanted) Build();
}

void NavigationSystem::set_pathIterationsPerFrame(int iterations) { m_World->set_pathIterationsPerStep(iterations); }
int NavigationSystem::pathIterationsPerFrame() const { return m_World->pathIterationsPerStep(); }
void NavigationSystem::set_tileRebuildsPerFrame(int tiles) { m_World->set_tileRebuildsPerStep(tiles); }

// ---- Surfaces and the build ----------------------------------------------------------------

void NavigationSystem::AddSurface(NavMeshSurface& surface) {
  // A surface is listed once however often it is added, but each call asks for a build.
  if (std::find(m_Surfaces.begin(), m_Surfaces.end(), &surface) == m_Surfaces.end()) m_Surfaces.push_back(&surface);
  m_BuildWanted = true;
}

void NavigationSystem::RemoveSurface(NavMeshSurface& surface) {
  const auto it = std::find(m_Surfaces.begin(), m_Surfaces.end(), &surface);
  if (it == m_Surfaces.end()) return;
  m_Surfaces.erase(it);
  m_BuildWanted = true;
}

void NavigationSystem::RequestBuild(NavMeshSurface& surface) {
  if (std::find(m_Surfaces.begin(), m_Surfaces.end(), &surface) != m_Surfaces.end()) m_BuildWanted = true;
}

void NavigationSystem::Build() {
  // Cleared before the work starts, so a request arriving during the build is kept for the next
  // one. It also means a failed build is not retried each frame, only when something asks again.
  m_BuildWanted = false;
  if (m_Surfaces.empty()) {
    m_World->Clear();
    return;
  }
  navigation::SurfaceBuildInput input;
  std::string error = navigation::GatherSurfaces(m_Surfaces, input);
  if (error.empty()) {
    // Settings and areas must be in place before the world's Build, which reads them.
    m_World->SetBuildSettings(input.settings);
    m_World->SetAreas(input.areas);
    const navigation::NavBuildResult result = m_World->Build(input.geometry);
    if (!result.ok) error = result.error;  // the world has logged it
  } else {
    Log::Error("{}", error);
    m_World->Clear();
  }
  // All surfaces go into one mesh, so they share its outcome. After a success the empty text also
  // clears an earlier error.
  for (NavMeshSurface* surface : m_Surfaces) surface->m_LastBuildError = error;
  // Placing the agents on the new mesh may have shifted them, so their poses are forced out to the
  // entities even where they equal the last ones written.
  for (AgentSlot& slot : m_Agents)
    if (slot.agent) WriteBack(slot, true);
}

// ---- Obstacles -----------------------------------------------------------------------------

void NavigationSystem::AddObstacle(NavMeshObstacle& obstacle) {
  std::uint32_t index;
  if (!m_FreeObstacleSlots.empty()) {
    index = m_FreeObstacleSlots.back();
    m_FreeObstacleSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_Obstacles.size());
    m_Obstacles.emplace_back();
  }
  // A reused slot is wiped first, so no id or shape of its former owner remains. Components keep
  // the index instead of a pointer because the vector may move its elements when it grows.
  m_Obstacles[index] = ObstacleSlot{};
  m_Obstacles[index].obstacle = &obstacle;
  obstacle.m_Slot = index;
  SyncObstacle(m_Obstacles[index], true);
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle& obstacle) {
  if (obstacle.m_Slot >= m_Obstacles.size()) return;
  ObstacleSlot& slot = m_Obstacles[obstacle.m_Slot];
  if (slot.id) m_World->RemoveObstacle(slot.id);
  slot = ObstacleSlot{};
  m_FreeObstacleSlots.push_back(obstacle.m_Slot);
  // An index beyond any slot marks the obstacle as unregistered. A second removal then returns at
  // the first check instead of putting the slot on the free list twice, which would let two
  // obstacles share it.
  obstacle.m_Slot = UINT32_MAX;
}

void NavigationSystem::SyncObstacle(ObstacleSlot& slot, bool force) {
  NavMeshObstacle& obstacle = *slot.obstacle;
  // Switching carving off takes the obstacle out of the world and clears its id; switching it on
  // again takes the path of a new obstacle below.
  if (!obstacle.carving()) {
    if (slot.id) m_World->RemoveObstacle(slot.id);
    slot.id = {};
    return;
  }
  const navigation::NavObstacleShape now = WorldShapeOf(obstacle);
  if (!slot.id) {
    slot.id = m_World->AddObstacle(now);
    slot.shape = now;
  } else if (force || NeedsRecarve(slot.shape, now, obstacle.carvingMoveThreshold())) {
    m_World->MoveObstacle(slot.id, now);
    // Stores the shape last sent, not the one last seen, so slow drift adds up. With a threshold
    // of 0.1 and 0.04 per frame, the third frame reaches 0.12 and recarves.
    slot.shape = now;
  }
}

// ---- Agents --------------------------------------------------------------------------------

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
  std::uint32_t index;
  if (!m_FreeAgentSlots.empty()) {
    index = m_FreeAgentSlots.back();
    m_FreeAgentSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_Agents.size());
    m_Agents.emplace_back();
  }
  AgentSlot& slot = m_Agents[index];
  slot = AgentSlot{};
  slot.agent = &agent;
  agent.m_Slot = index;
  const Transform& t = agent.transform();
  // The world tracks the point on the ground and the entity sits baseOffset above it: an entity at
  // height 2.5 with offset 1 is added at 1.5. WriteBack adds the offset again.
  slot.id = m_World->AddAgent(t.position() - glm::vec3(0, agent.baseOffset(), 0), t.forward(), ParamsOf(agent));
  m_World->SetStopped(slot.id, agent.isStopped());
  // These values are the baseline for SyncAgent, which would otherwise take the starting pose for
  // a move by other code.
  slot.writtenVersion = t.worldVersion();
  slot.writtenPosition = t.position();
  slot.writtenFacing = m_World->state(slot.id).facing;
  // With a build pending, the present mesh is about to be replaced, and Build writes the pose
  // itself.
  if (m_World->hasMesh() && !m_BuildWanted) WriteBack(slot, false);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
  if (agent.m_Slot >= m_Agents.size()) return;
  AgentSlot& slot = m_Agents[agent.m_Slot];
  m_World->RemoveAgent(slot.id);
  slot = AgentSlot{};
  m_FreeAgentSlots.push_back(agent.m_Slot);
  agent.m_Slot = UINT32_MAX;
}

navigation::NavAgentId NavigationSystem::AgentId(const NavMeshAgent& agent) const {
  // An unregistered agent gets a default id, which the world treats like a stale one.
  return agent.m_Slot < m_Agents.size() ? m_Agents[agent.m_Slot].id : navigation::NavAgentId{};
}

void NavigationSystem::SyncAgent(NavMeshAgent& agent) {
  if (agent.m_Slot >= m_Agents.size()) return;
  AgentSlot& slot = m_Agents[agent.m_Slot];
  // Copied in full each frame, so a change in the component takes effect in the Step that follows.
  m_World->params(slot.id) = ParamsOf(agent);
  if (m_World->state(slot.id).isStopped != agent.isStopped()) m_World->SetStopped(slot.id, agent.isStopped());
  const Transform& t = agent.transform();
  // WriteBack records the version after its own writes, so an unchanged version means nobody else
  // touched the transform.
  if (t.worldVersion() == slot.writtenVersion) return;
  // Other code moved or turned the entity.
  const glm::vec3 position = t.position();
  const glm::vec3 moved = position - slot.writtenPosition;
  // The version also changes when the entity merely turns. Testing the distance avoids a Relocate
  // then, which would cancel the pending path request and plan anew.
  if (agent.updatePosition() && glm::dot(moved, moved) > k_MovedEpsilonSquared)
    m_World->Relocate(slot.id, position - glm::vec3(0, agent.baseOffset(), 0));
  if (agent.updateRotation()) m_World->SetFacing(slot.id, t.forward());
  slot.writtenVersion = t.worldVersion();
  // Now holds the entity's actual position, so if Relocate moved the agent onto the mesh,
  // WriteBack sees a difference and corrects the entity.
  slot.writtenPosition = position;
  slot.writtenFacing = m_World->state(slot.id).facing;
}

void NavigationSystem::WriteBack(NavMeshAgent& agent, bool force) {
  if (agent.m_Slot < m_Agents.size()) WriteBack(m_Agents[agent.m_Slot], force);
}

void NavigationSystem::WriteBack(AgentSlot& slot, bool force) {
  NavMeshAgent& agent = *slot.agent;
  const navigation::NavAgentState& s = m_World->state(slot.id);
  Transform& t = agent.transform();
  const glm::vec3 position = s.position + glm::vec3(0, agent.baseOffset(), 0);
  // Without force, only a changed pose is written, so an agent standing still leaves its transform
  // and its version untouched.
  const bool move = agent.updatePosition() && (force || position != slot.writtenPosition);
  const bool turn = agent.updateRotation() && (force || s.facing != slot.writtenFacing);
  if (move && turn) {
    t.SetPositionAndRotation(position, LookRotation(s.facing));
  } else if (move) {
    t.set_position(position);
  } else if (turn) {
    t.set_rotation(LookRotation(s.facing));
  }
  // Read back from the transform because SyncAgent measures later moves against what the transform
  // reports.
  if (move) slot.writtenPosition = t.position();
  slot.writtenFacing = s.facing;
  // Has to come after the writes above; a version taken earlier would make the system's own write
  // look like a move by other code in the next frame.
  slot.writtenVersion = t.worldVersion();
}

// ---- Frame ---------------------------------------------------------------------------------

void NavigationSystem::Update(float deltaTime) {
  EnsureBuilt();
  for (ObstacleSlot& slot : m_Obstacles)
    if (slot.obstacle) SyncObstacle(slot, false);
  for (AgentSlot& slot : m_Agents)
    if (slot.agent) SyncAgent(*slot.agent);
  // Both sync loops come first so that this Step already works with the current obstacles,
  // settings and positions; the results go back to the entities right after.
  m_World->Step(deltaTime);
  for (AgentSlot& slot : m_Agents)
    if (slot.agent) WriteBack(slot, false);
}

// Removing the last surface has set the build flag, and a build without surfaces only clears the
// world.
void NavigationSystem::OnSceneUnloaded() {
  // The scene's components have removed themselves; drop a mesh no surface holds any more.
  EnsureBuilt();
}

}  // namespace host
