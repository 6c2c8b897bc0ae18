#pragma once
// Targetter: the sensor of every attacking or area affector, of towers and attacking agents alike.
// It sits on an entity with a trigger collider (a sphere or a capsule: its radius is the range) and
// keeps the valid Targetables inside, in order of entry. When it holds no target and its search
// timer has run out it picks the nearest (ties: the one that entered last) and keeps it until that
// target leaves or is removed — a nearer newcomer never displaces it. An optional turret turns
// toward the target, or wanders about the vertical axis while idle.
//
// Every listed target's `removed` event is subscribed once per listing; the subscriptions end when
// the target leaves, is removed, is pruned as dead, or when the targetter is reset or destroyed,
// so selling or upgrading a tower never leaves callbacks into a destroyed sensor.

#include <vector>

#include <glm/vec2.hpp>

#include "action_game_framework/health/targetable.h"
#include "core/health/i_alignment_provider.h"
#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"

namespace host {
class Collider;
class Transform;
class TypeRegistry;
}  // namespace host

namespace TowerDefense::Targetting {

using ActionGameFramework::Health::Targetable;

class Targetter : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Event<Targetable*> targetEntersRange;
  host::Event<Targetable*> targetExitsRange;
  host::Event<Targetable*> acquiredTarget;
  host::Event<> lostTarget;

  // Configured per instance.
  host::Ref<host::Transform> turret;
  glm::vec2 turretXRotationRange{0.0f, 359.0f};  // degrees (min, max) of the wrapped pitch
  bool onlyYTurretRotation = false;
  float searchRate = 0.0f;  // seconds from an acquisition to the next search
  float idleRotationSpeed = 39.0f;  // degrees per second
  float idleCorrectionTime = 2.0f;  // seconds
  host::Ref<host::Collider> attachedCollider;  // found on the entity when not set
  float idleWaitTime = 2.0f;  // seconds

  // The owner's side; set by the owning affector. None accepts every Targetable.
  host::Ref<Core::Health::IAlignmentProvider> alignment;

  // The attached sphere's or capsule's local radius; 0 for any other collider.
  float effectRadius();
  Targetable* GetTarget() const { return m_CurrrentTargetable.Get(); }
  // The list itself (entries may have been destroyed since; searches prune them).
  const std::vector<host::Ref<Targetable>>& GetAllTargets() const { return m_TargetsInRange; }
  // Empties the list, forgets the current target, drops every subscriber of the four events and
  // levels the turret.
  void ResetTargetter();

  // fmod(angle, 360) brought into [-180, 180].
  static float Wrap180(float angle);

  // Overridable operations, in slot order.
 protected:
  virtual bool IsTargetableValid(Targetable* targetable);

 public:
  void OnTriggerExit(host::Collider& other) override;
  void OnTriggerEnter(host::Collider& other) override;

 protected:
  virtual Targetable* GetNearestTargetable();

 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  virtual void AimTurret();
  // A target left, died, arrived or was sold.
  void OnTargetRemoved(Core::Health::DamageableBehaviour* target);

  std::vector<host::Ref<Targetable>> m_TargetsInRange;
  float m_SearchTimer = 0.0f;
  float m_WaitTimer = 0.0f;
  host::Ref<Targetable> m_CurrrentTargetable;
  float m_XRotationCorrectionTime = 0.0f;  // 0..1
  float m_CurrentRotationSpeed = 0.0f;  // degrees per second

 private:
  void Unsubscribe(Targetable* target);
  void UnsubscribeAll();
  // Removes the first entry naming `target`; whether one was found.
  bool RemoveOnce(const Targetable* target);
};

}  // namespace TowerDefense::Targetting
