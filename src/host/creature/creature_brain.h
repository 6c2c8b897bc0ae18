#pragma once
// CreatureBrain: a small behaviour that drives a CreatureController as an enemy.
//
//   Idle / Patrol ──target within noticeRange──▶ Chase ──within attackRange──▶ Attack
//        ▲                                        │  ▲                            │
//        └──── Return ◀── beyond giveUpRange ─────┘  └──── out of reach ──────────┘
//         (home reached)    or leash from home
//
// The target is the first active entity tagged `targetTag` (or `target` when set); a target whose
// own CreatureController is dead counts as gone. Flyers take off at once and fly at the target's
// height; walkers stay on the ground. Attacks are the configured `attack`: melee swings, a breath
// stream held for `breathSeconds`, or fireballs aimed at the target (a catapult's or archer's shot).

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/creature/creature_driver.h"

namespace host {

class CreatureController;
class TypeRegistry;

enum class CreatureBrainState : std::uint8_t { Idle, Patrol, Chase, Attack, Return };
enum class CreatureBrainAttack : std::uint8_t { Melee, Breath, Fireball };

class CreatureBrain : public Behaviour, public ICreatureDriver {
 public:
  static void Register(TypeRegistry& registry);

  CreatureBrainState state() const { return m_State; }
  void Drive(CreatureController& creature, CreatureCommands& commands, float deltaTime) override;
  void Start() override;

  std::string targetTag = "Player";
  Ref<Transform> target;
  float noticeRange = 16.0f;
  float giveUpRange = 28.0f;
  float leash = 40.0f;             // furthest from home it chases
  float attackRange = 2.5f;
  float attackInterval = 1.2f;     // seconds between attacks
  float breathSeconds = 0.8f;
  CreatureBrainAttack attack = CreatureBrainAttack::Melee;
  float patrolRadius = 0.0f;       // 0 stands guard at home
  float patrolSpeed = 0.4f;        // share of walking speed
  bool flyer = false;
  float cruiseHeight = 6.0f;       // a flyer's height above home while not chasing
  float aimLead = 0.0f;            // seconds of the target's motion to lead fireballs by

 private:
  Transform* FindTarget();
  void Steer(CreatureController& creature, CreatureCommands& commands, const glm::vec3& to, float share);

  CreatureBrainState m_State = CreatureBrainState::Idle;
  glm::vec3 m_Home{0.0f};
  float m_PatrolAngle = 0.0f;
  float m_AttackCooldown = 0.0f;
  float m_BreathLeft = 0.0f;
  bool m_TookOff = false;
  Ref<CreatureController> m_Target;  // the tagged creature, found once
  float m_NextSearch = 0.0f;          // game time of the next search while none is found
  glm::vec3 m_LastTargetPosition{0.0f};
  bool m_HasLastTarget = false;
};

}  // namespace host
