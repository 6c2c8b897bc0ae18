#pragma once
// HomingLauncher: fires HomingLinearProjectiles at a lead point (two iterations) with the enemy as
// their homing target.

#include "host/core/ref.h"
#include "tower_defense/towers/tower_launchers/launcher.h"

namespace ActionGameFramework::Projectiles {
class HomingLinearProjectile;
}

namespace TowerDefense::Towers::TowerLaunchers {

class HomingLauncher : public Launcher {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::ParticleSystem> fireParticleSystem;  // played at the muzzle; optional

  using Launcher::Launch;
  // An attack without a HomingLinearProjectile logs "No HomingLinearProjectile attached to attack
  // object" and is left as it is.
  void Launch(Targetable& enemy, host::Entity& attack, host::Transform& firingPoint) override;

 protected:
  // The attack's projectile, or null (logged).
  static ActionGameFramework::Projectiles::HomingLinearProjectile* HomingProjectileOf(host::Entity& attack);
  // Where to aim at `enemy` from `firePosition` with this projectile (the linear lead).
  static glm::vec3 LeadPoint(const ActionGameFramework::Projectiles::HomingLinearProjectile& projectile,
                             const glm::vec3& firePosition, const Targetable& enemy);
};

}  // namespace TowerDefense::Towers::TowerLaunchers
