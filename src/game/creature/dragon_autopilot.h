#pragma once
// DragonAutopilot: a simple pilot for the player's dragon, for headless runs, tests and benchmarks.
// It takes off, then heads for the nearest thing still to do — a checkpoint ring, a star or a live
// enemy — flying over obstacles; near an enemy it throws fireballs at it from range (breathing and
// biting when close and out of mana). An idle pilot holds the dragon still, so the countdown runs out.
//
// Attach() finds the dragon (the creature tagged "Player"), the checkpoints, stars and enemies of
// the engine's scenes once; each frame only checks which are still live. A pickup it gets no
// closer to for a while (walled in by scenery) is given up. A controls tutorial that opens is skipped
// (its Skip, as a player presses it), so the level plays on its countdown. It drives the dragon
// through CreatureController::SetDriver and must outlive the run (Detach before it goes).

#include <glm/vec3.hpp>

#include <vector>

#include "host/core/ref.h"
#include "host/creature/creature_driver.h"

namespace host {
class CreatureController;
class Engine;
class Entity;
}  // namespace host

class CreatureCombat;

class DragonAutopilot final : public host::ICreatureDriver {
 public:
  enum class Mode { Fly, Idle };

  explicit DragonAutopilot(Mode mode = Mode::Fly) : m_Mode(mode) {}
  ~DragonAutopilot() override;

  // False when the scene has no dragon.
  bool Attach(host::Engine& engine);
  void Detach();
  host::CreatureController* dragon() const { return m_Dragon.Get(); }

  void Drive(host::CreatureController& creature, host::CreatureCommands& commands, float deltaTime) override;

 private:
  struct Goal {
    host::Entity* entity = nullptr;
    glm::vec3 position{0.0f};
    bool enemy = false;
    bool flyingEnemy = false;
  };
  bool NearestGoal(const glm::vec3& from, Goal& goal) const;
  void Attack(host::CreatureController& creature, host::CreatureCommands& commands, const Goal& goal);

  Mode m_Mode;
  host::Ref<host::CreatureController> m_Dragon;
  std::vector<host::Ref<host::Entity>> m_Pickups;
  std::vector<host::Ref<CreatureCombat>> m_Enemies;
  // A pickup it cannot get closer to (walled in by scenery) is given up after a while.
  const host::Entity* m_Chasing = nullptr;
  float m_ClosestToChase = 0.0f;
  float m_SinceCloser = 0.0f;
  std::vector<const host::Entity*> m_GivenUp;
  glm::vec3 m_LastPosition{0.0f};
  float m_Stuck = 0.0f;
  float m_Unstick = 0.0f;
};
