#pragma once
// HomingLinearProjectile: a linear projectile that steers toward its target every frame, keeping
// its speed and turning its velocity onto the heading (optionally leading the target). When the
// target is removed (dies, arrives, is sold) it keeps its last velocity and flies straight.
//
// One subscription to the target's `removed` per shot: made on Fire, dropped when that target is
// removed, when the projectile is fired at another target, and when it goes back to its pool (a
// reused projectile knows nothing of its previous shot). Without a target Fire logs
// "Homing target has not been specified. Aborting fire." and launches nothing.

#include <glm/vec3.hpp>

#include "action_game_framework/health/targetable.h"
#include "action_game_framework/projectiles/linear_projectile.h"

namespace ActionGameFramework::Projectiles {

class HomingLinearProjectile : public LinearProjectile {
 public:
  static void Register(host::TypeRegistry& registry);

  int leadingPrecision = 2;
  bool leadTarget = false;

  void SetHomingTarget(Health::Targetable* target) { m_HomingTarget = target; }
  Health::Targetable* homingTarget() const { return m_HomingTarget.Get(); }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Overridable physics step: samples the target's velocity for leading.
  void FixedUpdate() override;

 protected:
  void Fire(const glm::vec3& firingVector) override;
  // Forgets the target only when it is the current one.
  virtual void OnTargetDied(Core::Health::DamageableBehaviour* targetable);
  // Unit vector toward the (led) target; the zero vector without a target.
  glm::vec3 GetHeading() const;
  // The plain homing step (also the wobbling projectile's targeting phase).
  void HomingUpdate();

  host::Ref<Health::Targetable> m_HomingTarget;
  glm::vec3 m_TargetVelocity{0.0f};

 private:
  void DropSubscription();

  host::Ref<Health::Targetable> m_SubscribedTarget;
};

}  // namespace ActionGameFramework::Projectiles
