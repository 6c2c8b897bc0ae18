#pragma once
// NavigationSystem: the engine's navigation service. It owns the scene's NavWorld (mesh, carving
// obstacles, agents) and, every frame after the behaviours' Update:
//   1. builds the mesh when enabled surfaces changed (the scene's first build happens here, or
//      earlier when a query needs the mesh);
//   2. moves carving obstacles whose entities moved;
//   3. steps the world: carves a few tiles, spends the planning budget, moves every agent;
//   4. writes the agents' positions and facings to their entities.
// Created on demand by the first surface, agent or obstacle (engine.GetOrAddSystem).

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "host/core/engine_system.h"
#include "host/navigation/nav_world.h"

namespace host {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

class NavigationSystem : public EngineSystem {
 public:
  NavigationSystem();
  ~NavigationSystem() override;

  // The current engine's system, created if needed; null without an engine.
  static NavigationSystem* Current();

  // The world with the mesh built from the surfaces enabled so far.
  navigation::NavWorld& world();
  // Builds now if a surface was enabled, disabled or asked for a rebuild since the last build.
  void EnsureBuilt();

  // Planning budget: A* node expansions per frame, shared by every agent that needs a path.
  void set_pathIterationsPerFrame(int iterations);
  int pathIterationsPerFrame() const;
  // Tiles re-carved per frame after obstacle changes.
  void set_tileRebuildsPerFrame(int tiles);

  void Update(float deltaTime) override;
  void OnSceneUnloaded() override;

  // ---- Called by the components ----
  void AddSurface(NavMeshSurface& surface);
  void RemoveSurface(NavMeshSurface& surface);
  void RequestBuild(NavMeshSurface& surface);
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);
  // The agent's id in the world (a stale id reads as a default state).
  navigation::NavAgentId AgentId(const NavMeshAgent& agent) const;
  // Copies the agent's settings into the world and notices an entity moved by other code.
  void SyncAgent(NavMeshAgent& agent);
  // Puts the agent's entity where the world has the agent (`force`: even if it did not move).
  void WriteBack(NavMeshAgent& agent, bool force = false);

 private:
  struct AgentSlot {
    NavMeshAgent* agent = nullptr;  // removed from its slot in the agent's OnDisable
    navigation::NavAgentId id;
    std::uint64_t writtenVersion = 0;  // the entity's transform version after the last write
    glm::vec3 writtenPosition{0.0f};
    glm::vec3 writtenFacing{0.0f};
  };
  struct ObstacleSlot {
    NavMeshObstacle* obstacle = nullptr;  // removed from its slot in the obstacle's OnDisable
    navigation::NavObstacleId id;
    navigation::NavObstacleShape shape;  // as last carved
  };

  void Build();
  void SyncObstacle(ObstacleSlot& slot, bool force);
  void WriteBack(AgentSlot& slot, bool force);

  std::unique_ptr<navigation::NavWorld> m_World;
  std::vector<NavMeshSurface*> m_Surfaces;  // enabled, in enable order
  bool m_BuildWanted = false;
  std::vector<AgentSlot> m_Agents;
  std::vector<std::uint32_t> m_FreeAgentSlots;
  std::vector<ObstacleSlot> m_Obstacles;
  std::vector<std::uint32_t> m_FreeObstacleSlots;
};

}  // namespace host
