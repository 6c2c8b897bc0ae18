#include "game/creature/dragon_autopilot.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "core/health/damageable_behaviour.h"
#include "game/checkpoints/star.h"
#include "game/checkpoints/thing.h"
#include "game/creature/creature_combat.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/creature/creature_commands.h"
#include "host/creature/creature_controller.h"
#include "host/physics/physics.h"
#include "tutorial/tutorial_manager.h"

namespace {
constexpr float k_CruiseAbove = 7.0f;      // height over a ground goal while still far from it
constexpr float k_FireRange = 26.0f;
constexpr float k_StandOff = 11.0f;        // distance it keeps from an enemy while firing
constexpr float k_GiveUpAfter = 8.0f;      // seconds without getting closer to a pickup
}  // namespace

DragonAutopilot::~DragonAutopilot() { Detach(); }

bool DragonAutopilot::Attach(host::Engine& engine) {
  std::vector<host::CreatureController*> creatures;
  engine.FindObjectsOfType(creatures);
  for (host::CreatureController* creature : creatures)
    if (creature->entity().CompareTag("Player")) m_Dragon = creature;
  host::CreatureController* dragon = m_Dragon.Get();
  if (!dragon) return false;
  dragon->SetDriver(this);

  std::vector<Thing*> things;
  engine.FindObjectsOfType(things);
  for (Thing* thing : things) m_Pickups.emplace_back(&thing->entity());
  std::vector<Star*> stars;
  engine.FindObjectsOfType(stars);
  for (Star* star : stars) m_Pickups.emplace_back(&star->entity());
  std::vector<CreatureCombat*> fighters;
  engine.FindObjectsOfType(fighters);
  for (CreatureCombat* fighter : fighters)
    if (&fighter->entity() != &dragon->entity()) m_Enemies.emplace_back(fighter);
  m_LastPosition = dragon->transform().position();
  return true;
}

void DragonAutopilot::Detach() {
  if (host::CreatureController* dragon = m_Dragon.Get()) dragon->SetDriver(nullptr);
  m_Dragon = nullptr;
}

bool DragonAutopilot::NearestGoal(const glm::vec3& from, Goal& goal) const {
  // The last checkpoint or enemy ends the level, so it waits while stars are still to be taken.
  int stars = 0, finishers = 0;
  for (const host::Ref<host::Entity>& ref : m_Pickups)
    if (host::Entity* pickup = ref.Get(); pickup && pickup->activeInHierarchy())
      ++(pickup->GetComponent<Star>() ? stars : finishers);
  for (const host::Ref<CreatureCombat>& ref : m_Enemies)
    if (CreatureCombat* enemy = ref.Get(); enemy && enemy->entity().activeInHierarchy() && enemy->controller() &&
                                           !enemy->controller()->isDead())
      ++finishers;
  const bool starsFirst = stars > 0 && finishers == 1;

  float best = 1e30f;
  for (const host::Ref<host::Entity>& ref : m_Pickups) {
    host::Entity* pickup = ref.Get();
    if (!pickup || !pickup->activeInHierarchy()) continue;
    if (starsFirst && !pickup->GetComponent<Star>()) continue;
    if (std::find(m_GivenUp.begin(), m_GivenUp.end(), pickup) != m_GivenUp.end()) continue;
    const glm::vec3 at = pickup->transform().position();
    if (const float d = glm::distance(from, at); d < best) {
      best = d;
      goal = {pickup, at, false, false};
    }
  }
  for (const host::Ref<CreatureCombat>& ref : m_Enemies) {
    CreatureCombat* enemy = ref.Get();
    if (!enemy || !enemy->entity().activeInHierarchy()) continue;
    const Core::Health::DamageableBehaviour* health = enemy->damageable();
    const host::CreatureController* body = enemy->controller();
    if ((health && health->isDead()) || !body || body->isDead() || starsFirst) continue;
    const glm::vec3 at = body->bodyCenter();
    if (const float d = glm::distance(from, at); d < best) {
      best = d;
      goal = {&enemy->entity(), at, true, body->isFlying()};
    }
  }
  return best < 1e29f;
}

void DragonAutopilot::Drive(host::CreatureController& creature, host::CreatureCommands& commands, float deltaTime) {
  commands.move = {};
  commands.look = {};
  commands.climb = 0.0f;
  commands.sprint = false;
  commands.fireHeld = false;
  // A first play opens the controls tutorial; the pilot skips it as a player can, with its Skip button.
  if (Mirelok::TutorialManager* tutorial = Mirelok::TutorialManager::Instance(); tutorial && tutorial->isRunning())
    tutorial->Skip();
  if (m_Mode == Mode::Idle) return;
  if (!creature.isFlying()) {
    commands.flyPressed = true;
    return;
  }

  const glm::vec3 me = creature.transform().position();
  // A pilot that makes no headway (pressed against a slope or a wall) climbs away for a moment.
  if (glm::distance(me, m_LastPosition) < 2.0f * deltaTime) m_Stuck += deltaTime;
  else m_Stuck = 0.0f;
  m_LastPosition = me;
  if (m_Stuck > 0.6f) {
    m_Unstick = 1.0f;
    m_Stuck = 0.0f;
  }

  Goal goal;
  if (!NearestGoal(creature.bodyCenter(), goal)) return;  // nothing left: hover
  const float distance = glm::distance(creature.bodyCenter(), goal.position);
  if (goal.entity != m_Chasing || distance < m_ClosestToChase - 1.0f) {
    m_Chasing = goal.entity;
    m_ClosestToChase = distance;
    m_SinceCloser = 0.0f;
  } else if ((m_SinceCloser += deltaTime) > k_GiveUpAfter && !goal.enemy) {
    m_GivenUp.push_back(goal.entity);
    m_Chasing = nullptr;
    return;
  }
  glm::vec3 aim = goal.position;
  if (goal.enemy) {
    const glm::vec3 flat{goal.position.x - me.x, 0.0f, goal.position.z - me.z};
    const float reach = glm::length(flat);
    // Keep a stand-off above and in front of the enemy, so fireballs fly down at it clear of cover.
    if (reach < k_StandOff) aim = me - (reach > 0.1f ? flat / reach : glm::vec3(0, 0, 1)) * (k_StandOff - reach);
    aim.y = goal.position.y + (goal.flyingEnemy ? 1.0f : 5.0f);
    if (reach < k_FireRange) Attack(creature, commands, goal);
  }

  glm::vec3 to = aim - creature.bodyCenter();
  glm::vec3 flat{to.x, 0.0f, to.z};
  const float across = glm::length(flat);
  // Far from a low goal, fly high over whatever stands between.
  float wantedY = aim.y;
  if (across > 25.0f) wantedY = std::max(wantedY, goal.position.y + k_CruiseAbove);
  const float rise = wantedY - creature.bodyCenter().y;
  commands.climb = m_Unstick > 0.0f ? 1.0f : std::clamp(rise * 0.6f, -1.0f, 1.0f);
  if (across > 0.2f) {
    // Slow down while a climb or dive is still to be made, so the goal is not overshot.
    const float share = std::clamp(across / (std::abs(rise) * 1.5f + 1.0f), 0.25f, 1.0f);
    commands.move = flat / across * share;
  }
  commands.sprint = across > 30.0f;
  if (m_Unstick > 0.0f) m_Unstick -= deltaTime;
}

void DragonAutopilot::Attack(host::CreatureController& creature, host::CreatureCommands& commands, const Goal& goal) {
  const glm::vec3 from = creature.bodyCenter();
  const glm::vec3 to = goal.position - from;
  const float distance = glm::length(to);
  if (distance < 1e-3f) return;
  commands.look = to / distance;
  const bool clear = !host::Physics::Raycast(from, to / distance, distance,
                                              host::LayerMask(creature.collisionMask.value()),
                                              host::QueryTriggerInteraction::Ignore);
  if (distance < 6.0f && creature.mana() < creature.fireballManaCost) {
    commands.meleePressed = true;
    return;
  }
  if (!clear) return;
  if (creature.fireMode() != host::FireMode::Fireball) {
    commands.switchFireModePressed = true;
    return;
  }
  commands.firePressed = true;
}
