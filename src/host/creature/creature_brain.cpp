/*
 * Plays an enemy by turning distances to a target and to home into commands. The controller calls
 * Drive from its Update; Drive refreshes the target, takes at most one state transition and fills
 * in CreatureCommands, leaving movement and hits to the controller. A transition leaves the switch
 * early, so that frame carries no steering. Start has to run first, because leash, patrol and
 * return are measured from the home it records.
 */
#include "host/creature/creature_brain.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/creature/creature_controller.h"

namespace host {

namespace {
glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}
}  // namespace

void CreatureBrain::Start() {
  m_Home = transform().position();
  m_State = patrolRadius > 0.0f ? CreatureBrainState::Patrol : CreatureBrainState::Idle;
}

// An explicit `target` wins and is not checked for being active. A remembered creature that is
// inactive gives null without a new search, so the brain waits for it to come back.
Transform* CreatureBrain::FindTarget() {
  if (Transform* t = target.Get()) return t;
  if (CreatureController* found = m_Target.Get()) return found->entity().activeInHierarchy() ? &found->transform() : nullptr;
  Engine* engine = entity().engine();
  if (targetTag.empty() || !engine || Time::time() < m_NextSearch) return nullptr;
  // Looked up once and kept (a scene has one tagged player); without one, looked for once a second.
  m_NextSearch = Time::time() + 1.0f;
  std::vector<CreatureController*> creatures;
  engine->FindObjectsOfType(creatures);
  for (CreatureController* creature : creatures)
    if (creature->entity().CompareTag(targetTag)) {
      m_Target = creature;
      return &creature->transform();
    }
  return nullptr;
}

void CreatureBrain::Steer(CreatureController& creature, CreatureCommands& commands, const glm::vec3& to, float share) {
  const glm::vec3 from = transform().position();
  const glm::vec3 flat = Flat(to - from);
  const float distance = glm::length(flat);
  // Within 0.3 units the point counts as reached. A share of 0 holds the creature in place while
  // climb still works.
  commands.move = distance > 0.3f ? flat / distance * share : glm::vec3(0.0f);
  // One unit below the goal climbs at 0.5; two or more climb at the full rate.
  if (creature.isFlying()) commands.climb = std::clamp((to.y - from.y) * 0.5f, -1.0f, 1.0f);
}

void CreatureBrain::Drive(CreatureController& creature, CreatureCommands& commands, float deltaTime) {
  m_AttackCooldown = std::max(0.0f, m_AttackCooldown - deltaTime);
  // Held commands outlive the frame in the controller, so they are reset here and each state sets
  // only what it wants.
  commands.move = {};
  commands.look = {};
  commands.climb = 0.0f;
  commands.fireHeld = false;
  commands.sprint = false;
  if (flyer && creature.canFly && !m_TookOff) {
    // flyPressed toggles flight, so pressing it while already flying would bring the creature
    // down.
    commands.flyPressed = !creature.isFlying();
    m_TookOff = true;
  }

  Transform* aim = FindTarget();
  if (aim) {
    if (const auto* other = aim->entity().GetComponent<CreatureController>(); other && other->isDead()) aim = nullptr;
  }
  const glm::vec3 me = transform().position();
  const glm::vec3 targetPosition = aim ? aim->position() : glm::vec3(0.0f);
  const float distance = aim ? glm::distance(me, targetPosition) : 1e9f;
  const float fromHome = glm::length(Flat(me - m_Home));
  glm::vec3 targetVelocity{0.0f};
  // Without m_HasLastTarget, the zero position stored on a frame without a target would read as a
  // huge jump.
  if (aim && m_HasLastTarget && deltaTime > 0.0f) targetVelocity = (targetPosition - m_LastTargetPosition) / deltaTime;
  m_LastTargetPosition = targetPosition;
  m_HasLastTarget = aim != nullptr;

  switch (m_State) {
    case CreatureBrainState::Idle:
    case CreatureBrainState::Patrol:
      if (distance <= noticeRange) {
        m_State = CreatureBrainState::Chase;
        break;
      }
      if (m_State == CreatureBrainState::Patrol) {
        // Speed over radius gives the angle step: walkSpeed 5, patrolSpeed 0.4 and radius 4 make
        // 0.5 radians per second.
        m_PatrolAngle += deltaTime * creature.walkSpeed * patrolSpeed / std::max(patrolRadius, 0.5f);
        const glm::vec3 point = m_Home + glm::vec3(std::cos(m_PatrolAngle), 0.0f, std::sin(m_PatrolAngle)) * patrolRadius;
        Steer(creature, commands, point + glm::vec3(0, flyer ? cruiseHeight : 0.0f, 0), patrolSpeed);
      } else if (flyer) {
        Steer(creature, commands, m_Home + glm::vec3(0, cruiseHeight, 0), 0.0f);
      }
      break;
    case CreatureBrainState::Chase:
      if (!aim || distance > giveUpRange || fromHome > leash) {
        m_State = CreatureBrainState::Return;
        break;
      }
      if (distance <= attackRange) {
        m_State = CreatureBrainState::Attack;
        break;
      }
      Steer(creature, commands, targetPosition + glm::vec3(0, flyer ? 1.0f : 0.0f, 0), 1.0f);
      break;
    case CreatureBrainState::Attack: {
      // The extra quarter stops flicker between Chase and Attack: with attackRange 2.5, the attack
      // is left only beyond 3.125.
      if (!aim || distance > attackRange * 1.25f) {
        m_State = aim ? CreatureBrainState::Chase : CreatureBrainState::Return;
        break;
      }
      const glm::vec3 aimPoint = targetPosition + targetVelocity * aimLead + glm::vec3(0, 0.8f, 0);
      glm::vec3 toTarget = aimPoint - creature.bodyCenter();
      if (glm::dot(toTarget, toTarget) > 1e-6f) commands.look = glm::normalize(toTarget);
      if (flyer) Steer(creature, commands, targetPosition + glm::vec3(0, 1.5f, 0), 0.0f);
      if (m_BreathLeft > 0.0f) {
        m_BreathLeft -= deltaTime;
        commands.fireHeld = true;
      } else if (m_AttackCooldown <= 0.0f) {
        // The interval runs from the start of an attack, so a 0.8 s breath with a 1.2 s interval
        // leaves a 0.4 s pause.
        m_AttackCooldown = attackInterval;
        switch (attack) {
          case CreatureBrainAttack::Melee: commands.meleePressed = true; break;
          case CreatureBrainAttack::Fireball: commands.firePressed = true; break;
          case CreatureBrainAttack::Breath:
            commands.firePressed = true;
            m_BreathLeft = breathSeconds;
            break;
        }
      }
      break;
    }
    case CreatureBrainState::Return:
      // The leash is tested here too; otherwise a creature too far out would bounce between Chase
      // and Return.
      if (aim && distance <= noticeRange && fromHome <= leash) {
        m_State = CreatureBrainState::Chase;
        break;
      }
      if (fromHome < 1.0f) {
        m_State = patrolRadius > 0.0f ? CreatureBrainState::Patrol : CreatureBrainState::Idle;
        break;
      }
      Steer(creature, commands, m_Home + glm::vec3(0, flyer ? cruiseHeight : 0.0f, 0), 0.7f);
      break;
  }
}

}  // namespace host
