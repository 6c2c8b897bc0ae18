/*
 * Starts an attack that needs no projectile flight: the pooled entity is moved to the muzzle, told
 * whom to hit, and the muzzle effect is turned toward the enemy's present position.
 */
#include "tower_defense/towers/tower_launchers/hitscan_launcher.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/render/particle_system.h"
#include "tower_defense/towers/projectiles/hitscan_attack.h"

namespace TowerDefense::Towers::TowerLaunchers {

void HitscanLauncher::Register(host::TypeRegistry& registry) {
  registry.Type<HitscanLauncher>("TowerDefense.Towers.TowerLaunchers.HitscanLauncher")
      .Base<Launcher>()
      .Field("fireParticleSystem", &HitscanLauncher::fireParticleSystem);
}

void HitscanLauncher::Launch(Targetable& enemy, host::Entity& attack, host::Transform& firingPoint) {
  auto* hitscan = attack.GetComponent<Projectiles::HitscanAttack>();
  if (!hitscan) return;
  const glm::vec3 origin = firingPoint.position();
  // A pooled copy may still stand where it was last used, so it is moved before the attack begins.
  attack.transform().set_position(origin);
  hitscan->AttackEnemy(origin, &enemy);
  PlayParticles(fireParticleSystem.Get(), origin, enemy.position());
}

}  // namespace TowerDefense::Towers::TowerLaunchers
