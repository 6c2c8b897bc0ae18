#pragma once
// Damageable: the health record of everything that can be hurt, owned by a DamageableBehaviour as
// its `configuration`. All health arithmetic happens here.
//
// Events, raised synchronously inside the call that causes them:
//   healthChanged — every change made by ChangeHealth (damage, heals) or SetHealth;
//   damaged       — after an accepted TakeDamage (also for negative damage);
//   died          — after an accepted TakeDamage that leaves health at 0 or less;
//   healed        — after IncreaseHealth, then reachedMaxHealth when health ends at the maximum.
// Damage to a dead record is refused; damage whose attacker alignment may not harm this record's
// alignment is refused. Neither raises anything.

#include "core/health/health_change_info.h"
#include "core/health/i_alignment_provider.h"
#include "host/core/event.h"

namespace host {
class TypeRegistry;
}

namespace Core::Health {

class Damageable {
 public:
  static void Register(host::TypeRegistry& registry);

  Damageable() = default;
  virtual ~Damageable() = default;

  // Overridable operations.
  // currentHealth = startingHealth.
  virtual void Init();

  // With health > 0: maxHealth = startingHealth = health (current health untouched); else nothing.
  void SetMaxHealth(float health);
  void SetMaxHealth(float health, float startingHealth);
  // Stores `health` as it is (no clamping) and raises healthChanged only.
  void SetHealth(float health);
  // Returns whether the damage was accepted; `info` holds the old and new health either way.
  bool TakeDamage(float damage, IAlignmentProvider* damageAlignment, HealthChangeInfo& info);
  bool TakeDamage(float damage, IAlignmentProvider* damageAlignment);
  // Heals (a dead record too), clamped at maxHealth.
  HealthChangeInfo IncreaseHealth(float health);

  float currentHealth() const { return m_CurrentHealth; }
  // currentHealth / maxHealth. A maxHealth of 0 is logged ("Max Health is 0") and replaced by 1.
  float normalisedHealth();
  bool isDead() const { return m_CurrentHealth <= 0.0f; }
  // currentHealth approximately equal to maxHealth (relative tolerance 1e-6).
  bool isAtMaxHealth() const;
  // Resolved from `alignment`; null when it is empty or its object is gone.
  IAlignmentProvider* alignmentProvider() const;

  // Configured per instance; a new record is all zero and empty.
  float maxHealth = 0.0f;
  float startingHealth = 0.0f;
  mutable SerializableIAlignmentProvider alignment;

  host::Event<> reachedMaxHealth;
  host::Event<HealthChangeInfo> damaged;
  host::Event<HealthChangeInfo> healed;
  host::Event<HealthChangeInfo> died;
  host::Event<HealthChangeInfo> healthChanged;

 protected:
  void set_currentHealth(float health) { m_CurrentHealth = health; }
  // The one clamped change, to [0, maxHealth]; fills info's old and new health, raises healthChanged.
  void ChangeHealth(float healthIncrement, HealthChangeInfo& info);
  void SafelyDoAction(host::Event<>& action);
  void SafelyDoAction(host::Event<HealthChangeInfo>& action, const HealthChangeInfo& info);

 private:
  float m_CurrentHealth = 0.0f;
};

}  // namespace Core::Health
