/*
 * Fires homing shots for a tower with a limited life. The list form of Launch picks an enemy, a
 * firing point and a pooled copy of the attack, then hands them to the single-target form, which
 * aims through FireDirection and releases the projectile. Independently of shooting, OnEnable
 * either starts the life timer at once or subscribes to the level state changes that start it.
 * Update ticks that timer, and its callback raises the death event.
 */
#include "tower_defense/towers/tower_launchers/super_tower_launcher.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "action_game_framework/projectiles/homing_linear_projectile.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/render/particle_system.h"
#include "tower_defense/affectors/attack_affector.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/targetting/targetter.h"
#include "tower_defense/towers/level_phase.h"

namespace TowerDefense::Towers::TowerLaunchers {

using ActionGameFramework::Projectiles::HomingLinearProjectile;
using Level::LevelManager;
using Level::LevelState;

void SuperTowerLauncher::Register(host::TypeRegistry& registry) {
  registry.Type<SuperTowerLauncher>("TowerDefense.Towers.TowerLaunchers.SuperTowerLauncher")
      .Base<HomingLauncher>()
      .Field("towerLifeSpan", &SuperTowerLauncher::towerLifeSpan)
      .Field("fireVectorXRotationAdjustment", &SuperTowerLauncher::fireVectorXRotationAdjustment)
      .Field("death", &SuperTowerLauncher::death);
}

void SuperTowerLauncher::Launch(const Targets& enemies, host::Entity& attack, FiringPoints firingPoints) {
  if (enemies.empty() || firingPoints.empty()) return;
  // The early return above guarantees a non-empty range here. The drawn entry may still resolve to
  // null, in which case the shot is dropped rather than drawn again.
  Targetable* enemy = enemies[static_cast<std::size_t>(host::Random::Range(0, static_cast<int>(enemies.size())))].Get();
  host::Transform* firingPoint = GetRandomTransform(firingPoints);
  if (!enemy || !firingPoint) return;
  // Taken last, once both enemy and firing point are known, so a dropped shot takes no copy from
  // the pool.
  host::Entity* copy = TakePooledCopy(attack);
  if (!copy) return;
  Launch(*enemy, *copy, *firingPoint);
}

// The turret's forward (the firing point's when there is no turret) pitched up by the adjustment
// about forward × up; straight at the lead point when that axis vanishes (a turret looking
// straight up or down).
glm::vec3 SuperTowerLauncher::FireDirection(const host::Transform& firingPoint, const glm::vec3& leadPoint) const {
  glm::vec3 forward = firingPoint.forward();
  if (const auto* affector = GetComponent<Affectors::AttackAffector>())
    if (const Targetting::Targetter* targetter = affector->towerTargetter.Get())
      if (const host::Transform* turret = targetter->turret.Get()) forward = turret->forward();
  // For a forward of (0, 0, 1) this gives (-1, 0, 0), and a 45 degree turn about that axis yields
  // about (0, 0.71, 0.71). The operand order matters: swapping it would pitch the shot down.
  const glm::vec3 axis = glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f));
  const float axisLength = glm::length(axis);
  if (axisLength < 0.00001f) {
    const glm::vec3 toLead = leadPoint - firingPoint.position();
    // A lead point on top of the firing point has no direction to normalise, so the forward is
    // used as it is.
    return glm::length(toLead) > 0.0f ? glm::normalize(toLead) : forward;
  }
  // angleAxis needs a unit axis, hence the division; the length check above keeps it from dividing
  // by nearly zero.
  return glm::angleAxis(glm::radians(fireVectorXRotationAdjustment), axis / axisLength) * forward;
}

void SuperTowerLauncher::Launch(Targetable& enemy, host::Entity& attack, host::Transform& firingPoint) {
  HomingLinearProjectile* projectile = HomingProjectileOf(attack);
  if (!projectile) return;
  const glm::vec3 firePosition = firingPoint.position();
  // The lead point sets the direction only in FireDirection's vertical case. Otherwise it goes
  // just to the particles, and homing brings the shot to the enemy.
  const glm::vec3 leadPoint = LeadPoint(*projectile, firePosition, enemy);
  projectile->SetHomingTarget(&enemy);
  projectile->FireInDirection(firePosition, FireDirection(firingPoint, leadPoint));
  PlayParticles(fireParticleSystem.Get(), firePosition, leadPoint);
}

void SuperTowerLauncher::StartLifeTimer() {
  // Assigning a new timer discards the running one, so a second start grants the full span again:
  // with 10 seconds, starts at 0 and 4 seconds run out at 14. Capturing `this` relies on the
  // launcher owning the timer.
  m_LifeTimer = std::make_unique<Core::Utilities::Timer>(towerLifeSpan, [this] { OnLifeTimerElapsed(); });
}

void SuperTowerLauncher::OnEnable() {
  // This path does not subscribe, so a launcher enabled during a wave keeps its one timer when the
  // level later changes to AllEnemiesSpawned.
  if (AreEnemiesComing()) {
    StartLifeTimer();
    return;
  }
  // The flag prevents a second subscription and tells OnDisable whether there is one to remove.
  if (LevelManager* level = LevelManager::instance(); level && !m_ListensToLevel) {
    level->levelStateChanged.Subscribe(this, &SuperTowerLauncher::OnLevelStateChanged);
    m_ListensToLevel = true;
  }
}

void SuperTowerLauncher::OnDisable() {
  if (!m_ListensToLevel) return;
  if (LevelManager* level = LevelManager::instance())
    level->levelStateChanged.Unsubscribe(this, &SuperTowerLauncher::OnLevelStateChanged);
  // Cleared even when the level manager is already gone, so the next OnEnable can subscribe to a
  // new one.
  m_ListensToLevel = false;
}

void SuperTowerLauncher::OnLevelStateChanged(LevelState, LevelState currentState) {
  if (currentState == LevelState::SpawningEnemies || currentState == LevelState::AllEnemiesSpawned) StartLifeTimer();
}

void SuperTowerLauncher::Update() {
  if (m_LifeTimer) m_LifeTimer->Tick(host::Time::deltaTime());
}

void SuperTowerLauncher::OnLifeTimerElapsed() { death.Invoke(); }

}  // namespace TowerDefense::Towers::TowerLaunchers
