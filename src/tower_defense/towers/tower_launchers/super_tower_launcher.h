#pragma once
// SuperTowerLauncher: the super tower's launcher. Each call fires one homing projectile at a random
// enemy of the list, launched upward (fireVectorXRotationAdjustment degrees above the turret's
// forward) so it climbs before it homes in. Its life span starts when the enemies start coming —
// at once when enabled during a wave, else at the change to SpawningEnemies, and again at the change
// to AllEnemiesSpawned — and `death` is invoked once it has run out (on every frame from then on,
// while the launcher stays enabled: wire it to the tower's end). Without a level manager the life
// span never starts.

#include <memory>

#include "core/utilities/timer.h"
#include "host/content/configured_event.h"
#include "tower_defense/level/level_state.h"
#include "tower_defense/towers/tower_launchers/homing_launcher.h"

namespace TowerDefense::Towers::TowerLaunchers {

class SuperTowerLauncher : public HomingLauncher {
 public:
  static void Register(host::TypeRegistry& registry);

  float towerLifeSpan = 10.0f;  // seconds
  float fireVectorXRotationAdjustment = 45.0f;  // degrees
  host::ConfiguredEvent<> death;

  const Core::Utilities::Timer* lifeTimer() const { return m_LifeTimer.get(); }

  using HomingLauncher::Launch;
  void Launch(Targetable& enemy, host::Entity& attack, host::Transform& firingPoint) override;
  // One shot per call, at an enemy chosen at random.
  void Launch(const Targets& enemies, host::Entity& attack, FiringPoints firingPoints) override;
  void Update() override;

  // Overridable operations, in slot order.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnLevelStateChanged(Level::LevelState previousState, Level::LevelState currentState);
  virtual void OnLifeTimerElapsed();
  // The direction a shot leaves in (see super_tower_launcher.cpp).
  glm::vec3 FireDirection(const host::Transform& firingPoint, const glm::vec3& leadPoint) const;

 private:
  void StartLifeTimer();

  std::unique_ptr<Core::Utilities::Timer> m_LifeTimer;
  bool m_ListensToLevel = false;
};

}  // namespace TowerDefense::Towers::TowerLaunchers
