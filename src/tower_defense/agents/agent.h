#pragma once
// Agent: an enemy of a tower-defence level. It walks the node graph on the navigation mesh with the
// entity's NavMeshAgent, from its spawn node to a final node, where it reports destinationReached
// (its HomeBaseAttacker then charges the home base). Agents are pooled.
//
// In play from Initialize (counted by the level manager) until Remove (uncounted, navigation off,
// back to its pool); Remove runs on death and after a home-base attack. The spawner's order for a
// new agent: place it in the start node's area, Initialize(), SetNode(start node), copy the node's
// rotation; it sets out when the start node's trigger reports it through GetNextNode.

#include <string_view>

#include <glm/glm.hpp>

#include "action_game_framework/health/targetable.h"
#include "host/core/event.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class NavMeshAgent;
}  // namespace host
namespace TowerDefense::Level {
class LevelManager;
}
namespace TowerDefense::Nodes {
class Node;
}

namespace TowerDefense::Agents {

class Agent : public ActionGameFramework::Health::Targetable {
 public:
  static void Register(host::TypeRegistry& registry);

  enum class State {
    OnCompletePath = 0,  // walking; the path reaches the destination
    OnPartialPath = 1,   // walking; the path is cut short (blocked)
    Attacking = 2,       // standing still, attacking a tower (AttackingAgent)
    PushingThrough = 3,  // flying straight ahead with navigation off (FlyingAgent)
    PathComplete = 4,    // arrived at the final node
  };

  // Configured per template: where and how large attached effects (slow particles) are shown.
  glm::vec3 appliedEffectOffset{0.0f};
  float appliedEffectScale = 1.0f;

  host::Event<Nodes::Node*> destinationReached;
  // Class-wide: raised by every agent as Initialize puts it into play (counted, navigation on), so
  // readouts and tools follow the agents of a level without searching the scene for them.
  static host::Event<Agent*>& enteredPlay();

  State state() const { return m_State; }
  float originalMovementSpeed() const { return m_OriginalMovementSpeed; }
  host::NavMeshAgent* navMeshNavMeshAgent() const;
  void set_navMeshNavMeshAgent(host::NavMeshAgent* agent);
  int navMeshMask() const;
  Nodes::Node* currentNode() const;
  const glm::vec3& destination() const { return m_Destination; }

  // The navigation agent's velocity.
  glm::vec3 velocity() const override;
  void Awake() override;
  // Base Remove (health 0, `removed`), then uncount, stop and disable navigation, back to the pool.
  void Remove() override;

  // Overridable operations, in slot order.
  // The path ends short of the destination.
  virtual bool isPathBlocked() const;
  // Remaining distance within the stopping distance.
  virtual bool isAtDestination() const;
  virtual void SetNode(Nodes::Node* node);
  // Makes a (pooled) agent ready to walk: full health, state from the path, navigation on, counted.
  virtual void Initialize();
  // Called by a node whose trigger the agent entered; nodes other than the current one are ignored.
  virtual void GetNextNode(Nodes::Node* currentlyEnteredNode);
  // Heads for a random point of the current node's area, at the node's own height.
  virtual void MoveToNode();
  virtual void HandleDestinationReached();
  void Update() override;

 protected:
  virtual void NavigateTo(glm::vec3 nextPoint);
  virtual void LazyLoad();
  virtual void OnCompletePathUpdate();
  // The state handler of the concrete kind, run first in every frame.
  virtual void PathUpdate() = 0;
  virtual void OnPartialPathUpdate() = 0;

  void set_state(State state) { m_State = state; }

  host::Ref<host::NavMeshAgent> m_NavMeshAgent;
  host::Ref<Nodes::Node> m_CurrentNode;
  host::Ref<Level::LevelManager> m_LevelManager;
  glm::vec3 m_Destination{0.0f};

 private:
  State m_State = State::OnCompletePath;
  float m_OriginalMovementSpeed = 0.0f;
  bool m_Counted = false;  // registered with the level manager in this life
  bool m_Removed = false;  // Remove has run in this life
};

std::string_view ToString(Agent::State state);

}  // namespace TowerDefense::Agents
