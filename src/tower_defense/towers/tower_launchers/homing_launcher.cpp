/*
 * Fires projectiles that are given both an aim point and an enemy to follow. Launch fetches the
 * projectile component, computes the lead, sets the target and fires. The fetching and the lead
 * are separate protected helpers, so derived launchers can reuse them with their own way of
 * firing.
 */
#include "tower_defense/towers/tower_launchers/homing_launcher.h"

#include "action_game_framework/helpers/ballistics.h"
#include "action_game_framework/projectiles/homing_linear_projectile.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/render/particle_system.h"

namespace TowerDefense::Towers::TowerLaunchers {

using ActionGameFramework::Projectiles::HomingLinearProjectile;

namespace {
constexpr int k_LeadPrecision = 2;
}

void HomingLauncher::Register(host::TypeRegistry& registry) {
  registry.Type<HomingLauncher>("TowerDefense.Towers.TowerLaunchers.HomingLauncher")
      .Base<Launcher>()
      .Field("fireParticleSystem", &HomingLauncher::fireParticleSystem);
}

// Logs the missing component itself, so a caller only has to test for null before using the
// result.
HomingLinearProjectile* HomingLauncher::HomingProjectileOf(host::Entity& attack) {
  auto* projectile = attack.GetComponent<HomingLinearProjectile>();
  if (!projectile) host::Log::Error("No HomingLinearProjectile attached to attack object");
  return projectile;
}

// Takes the projectile's acceleration into account as well as its start speed, since a speeding-up
// shot covers the distance sooner than its start speed suggests.
glm::vec3 HomingLauncher::LeadPoint(const HomingLinearProjectile& projectile, const glm::vec3& firePosition,
                                    const Targetable& enemy) {
  return ActionGameFramework::Helpers::Ballistics::CalculateLinearLeadingTargetPoint(
      firePosition, enemy.position(), enemy.velocity(), projectile.startSpeed, projectile.acceleration, k_LeadPrecision);
}

void HomingLauncher::Launch(Targetable& enemy, host::Entity& attack, host::Transform& firingPoint) {
  HomingLinearProjectile* projectile = HomingProjectileOf(attack);
  if (!projectile) return;
  const glm::vec3 firePosition = firingPoint.position();
  const glm::vec3 aimPoint = LeadPoint(*projectile, firePosition, enemy);
  projectile->SetHomingTarget(&enemy);
  projectile->FireAtPoint(firePosition, aimPoint);
  // The effect is turned toward the lead point, the same one passed to FireAtPoint, not toward the
  // enemy's present position.
  PlayParticles(fireParticleSystem.Get(), firePosition, aimPoint);
}

}  // namespace TowerDefense::Towers::TowerLaunchers
