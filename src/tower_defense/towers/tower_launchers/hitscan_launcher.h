#pragma once
// HitscanLauncher: no flight — the attack entity (a HitscanAttack) stands at the firing point and
// damages the enemy after its delay.

#include "host/core/ref.h"
#include "tower_defense/towers/tower_launchers/launcher.h"

namespace TowerDefense::Towers::TowerLaunchers {

class HitscanLauncher : public Launcher {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::ParticleSystem> fireParticleSystem;  // played at the muzzle; optional

  using Launcher::Launch;
  // An attack without a HitscanAttack does nothing.
  void Launch(Targetable& enemy, host::Entity& attack, host::Transform& firingPoint) override;
};

}  // namespace TowerDefense::Towers::TowerLaunchers
