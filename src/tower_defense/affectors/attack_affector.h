#pragma once
// AttackAffector: fires `projectile` through the launcher on the same entity at the target its
// targetter tracks, `fireRate` times per second — a tower's gun, or an attacking agent's weapon
// (as IAgentWeapon: the agent moves the sensor, reads the tower it targets and switches the weapon
// on while it attacks).
//
// The fire timer runs down whenever the affector is enabled, target or not, so a target acquired
// after a long idle is shot at once; then shots come every 1 / fireRate seconds (at most one per
// frame). A disabled affector keeps its target but neither counts down nor fires.

#include <functional>
#include <vector>

#include "host/core/color.h"
#include "host/core/ref.h"
#include "tower_defense/affectors/affector.h"
#include "tower_defense/agents/i_agent_weapon.h"
#include "tower_defense/towers/i_tower_radius_provider.h"

namespace host {
class Entity;
class Transform;
}  // namespace host
namespace ActionGameFramework::Audio {
class RandomAudioSource;
}
namespace ActionGameFramework::Health {
class Targetable;
}
namespace TowerDefense::Towers::TowerLaunchers {
class ILauncher;
}

namespace TowerDefense::Affectors {

// A condition a shot must meet.
using Filter = std::function<bool()>;

class AttackAffector : public Affector, public Towers::ITowerRadiusProvider, public Agents::IAgentWeapon {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured per instance.
  host::Ref<host::Entity> projectile;  // a template carrying a Damager
  std::vector<host::Ref<host::Transform>> projectilePoints;
  bool isMultiAttack = false;
  float fireRate = 1.0f;  // shots per second
  host::Ref<ActionGameFramework::Audio::RandomAudioSource> randomAudioSource;
  host::Ref<Targetting::Targetter> towerTargetter;
  host::Color radiusEffectColor = host::Color::white();
  Filter fireCondition;

  float searchRate() const;
  void set_searchRate(float rate);
  ActionGameFramework::Health::Targetable* trackingEnemy() const { return m_TrackingEnemy.Get(); }
  float fireTimer() const { return m_FireTimer; }
  // Shots fired since the affector was made (a multi-attack volley counts once).
  int shotsFired() const { return m_ShotsFired; }

  // Affector: store, arm the timers, reset the targetter and listen to it.
  void Initialize(Core::Health::IAlignmentProvider* affectorAlignment, host::LayerMask mask) override;
  void Initialize(Core::Health::IAlignmentProvider* affectorAlignment) override;

  // Overridable operations, in slot order after the base ones.
  float effectRadius() const override;
  host::Color effectColor() const override { return radiusEffectColor; }
  Targetting::Targetter* targetter() const override { return towerTargetter.Get(); }
  virtual void SetUpTimers();
  void Update() override;
  virtual void OnFireTimer();
  virtual void FireProjectile();

  void OnDestroy() override;

  // IAgentWeapon.
  host::Transform* sensorTransform() override;
  Core::Health::DamageableBehaviour* targetTower() override;

 protected:
  void OnAcquiredTarget(ActionGameFramework::Health::Targetable* target);
  void OnLostTarget();
  Towers::TowerLaunchers::ILauncher* launcher();

  host::Ref<Towers::TowerLaunchers::ILauncher> m_Launcher;
  float m_FireTimer = 0.0f;
  host::Ref<ActionGameFramework::Health::Targetable> m_TrackingEnemy;

 private:
  host::Ref<Targetting::Targetter> m_Subscribed;  // the targetter our handlers listen to
  int m_ShotsFired = 0;
};

}  // namespace TowerDefense::Affectors
