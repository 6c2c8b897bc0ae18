/*
 * Turns a pooled shell into a shot along an arc. The shared launcher code picks the firing point
 * and the copy, and the override here solves the aim point, fires the projectile and plays the
 * muzzle effect. The projectile component supplies the fire mode, angle or speed, and arc
 * preference, so tuning a shell's flight happens on its template rather than on the launcher.
 */
#include "tower_defense/towers/tower_launchers/ballistic_launcher.h"

#include <optional>

#include "action_game_framework/helpers/ballistics.h"
#include "action_game_framework/projectiles/ballistic_projectile.h"
#include "core/utilities/poolable.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/render/particle_system.h"
#include "tower_defense/level/level_manager.h"

namespace TowerDefense::Towers::TowerLaunchers {

using ActionGameFramework::Helpers::Ballistics;
using ActionGameFramework::Projectiles::BallisticFireMode;
using ActionGameFramework::Projectiles::BallisticProjectile;

namespace {
constexpr int k_LeadPrecision = 4;
}

void BallisticLauncher::Register(host::TypeRegistry& registry) {
  registry.Type<BallisticLauncher>("TowerDefense.Towers.TowerLaunchers.BallisticLauncher")
      .Base<Launcher>()
      .Field("fireParticleSystem", &BallisticLauncher::fireParticleSystem);
}

void BallisticLauncher::Launch(Targetable& enemy, host::Entity& attack, host::Transform& firingPoint) {
  const glm::vec3 firePosition = firingPoint.position();
  auto* projectile = attack.GetComponent<BallisticProjectile>();
  if (!projectile) {
    host::Log::Error("No ballistic projectile attached to projectile");
    // Back to its pool rather than destroyed: a destroyed copy would stay listed in the pool.
    Core::Utilities::Poolable::TryPool(attack);
    return;
  }
  // The lead is worked out from the enemy's position and velocity at this moment; this launcher
  // does not correct the shot afterwards.
  const glm::vec3 enemyPosition = enemy.position();
  const glm::vec3 enemyVelocity = enemy.velocity();
  const float gravity = Ballistics::DefaultGravity();
  std::optional<glm::vec3> lead;
  // The fire mode decides which quantity is held fixed while solving: the projectile's firing
  // angle here, its start speed in the other branch. The remaining arguments are the same for
  // both.
  if (projectile->fireMode == BallisticFireMode::UseLaunchAngle)
    lead = Ballistics::TryBallisticLeadingTargetPointWithAngle(firePosition, enemyPosition, enemyVelocity,
                                                               projectile->firingAngle, projectile->arcPreference,
                                                               gravity, k_LeadPrecision);
  else
    lead = Ballistics::TryBallisticLeadingTargetPointWithSpeed(firePosition, enemyPosition, enemyVelocity,
                                                               projectile->startSpeed, projectile->arcPreference,
                                                               gravity, k_LeadPrecision);
  // No lead to be solved (out of reach): aim at the enemy itself, never at the world origin.
  const glm::vec3 aimPoint = lead.value_or(enemyPosition);

  projectile->FireAtPoint(firePosition, aimPoint);
  // Without a level manager there is no scenery list to hand over, and the shot goes out without
  // this step.
  if (const Level::LevelManager* level = Level::LevelManager::instance())
    projectile->IgnoreCollision(level->environmentColliders);
  // The effect faces the same point the shell was fired at, which may lie ahead of the enemy.
  PlayParticles(fireParticleSystem.Get(), firePosition, aimPoint);
}

}  // namespace TowerDefense::Towers::TowerLaunchers
