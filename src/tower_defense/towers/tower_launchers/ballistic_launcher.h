#pragma once
// BallisticLauncher: fires BallisticProjectiles on an arc that leads a moving target (four lead
// iterations). When no lead can be solved it aims at the target itself. The shell then passes
// through the level's scenery for its collision-ignore time.

#include "host/core/ref.h"
#include "tower_defense/towers/tower_launchers/launcher.h"

namespace TowerDefense::Towers::TowerLaunchers {

class BallisticLauncher : public Launcher {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::ParticleSystem> fireParticleSystem;  // played at the muzzle; optional

  using Launcher::Launch;
  // An attack without a BallisticProjectile logs "No ballistic projectile attached to projectile"
  // and goes straight back to its pool.
  void Launch(Targetable& enemy, host::Entity& attack, host::Transform& firingPoint) override;
};

}  // namespace TowerDefense::Towers::TowerLaunchers
