/*
 * Keeps one health value and reports its changes through events. Damage and healing share
 * ChangeHealth, which raises healthChanged before the caller raises its more specific event, while
 * SetHealth writes the value directly. Until Init or another change raises it, a new record has 0
 * health and counts as dead, so it refuses damage.
 */
#include "core/health/damageable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/utilities/serializable_interface_codec.h"
#include "host/content/type_registry.h"
#include "host/core/log.h"

namespace Core::Health {
namespace {
// The smallest positive float, the floor of the approximate comparison.
constexpr float k_SmallestFloat = std::numeric_limits<float>::denorm_min();

// Around 100 the tolerance is 0.0001, so 99.99995 counts as equal and 99.999 does not. The floor
// keeps the limit above zero, without which the strict comparison would call 0 and 0 different.
bool Approximately(float a, float b) {
  return std::abs(b - a) < std::max(0.000001f * std::max(std::abs(a), std::abs(b)), k_SmallestFloat * 8.0f);
}
}  // namespace

void Damageable::Register(host::TypeRegistry& registry) {
  registry.Record<Damageable>("Core.Health.Damageable")
      .Field("maxHealth", &Damageable::maxHealth)
      .Field("startingHealth", &Damageable::startingHealth)
      .Field("alignment", &Damageable::alignment);
}

// Raises no event, so listeners that mirror the health must read it themselves afterwards.
void Damageable::Init() { m_CurrentHealth = startingHealth; }

void Damageable::SetMaxHealth(float health) {
  if (health <= 0.0f) return;
  maxHealth = startingHealth = health;
}

void Damageable::SetMaxHealth(float health, float newStartingHealth) {
  if (health <= 0.0f) return;
  maxHealth = health;
  startingHealth = newStartingHealth;
}

void Damageable::SetHealth(float health) {
  const HealthChangeInfo info{this, m_CurrentHealth, health, nullptr};
  m_CurrentHealth = health;
  SafelyDoAction(healthChanged, info);
}

bool Damageable::TakeDamage(float damage, IAlignmentProvider* damageAlignment, HealthChangeInfo& info) {
  // Filled before the gates, so a refused hit reports equal old and new health.
  info = HealthChangeInfo{this, m_CurrentHealth, m_CurrentHealth, damageAlignment};
  // The attacker's alignment decides; without an alignment on either side the gate passes.
  IAlignmentProvider* ownAlignment = alignmentProvider();
  if (damageAlignment != nullptr && ownAlignment != nullptr && !damageAlignment->CanHarm(ownAlignment)) return false;
  if (isDead()) return false;

  // With health 30, damage 50 gives -20, clamped to 0, so info reads 30 to 0.
  ChangeHealth(-damage, info);
  SafelyDoAction(damaged, info);
  // Tests the live health, so a handler of the two earlier events that changes it also decides
  // whether died is raised.
  if (isDead()) SafelyDoAction(died, info);
  return true;
}

bool Damageable::TakeDamage(float damage, IAlignmentProvider* damageAlignment) {
  HealthChangeInfo info;
  return TakeDamage(damage, damageAlignment, info);
}

HealthChangeInfo Damageable::IncreaseHealth(float health) {
  HealthChangeInfo info{this, 0.0f, 0.0f, nullptr};
  ChangeHealth(health, info);
  SafelyDoAction(healed, info);
  // Raised on each heal that ends at the maximum, even one that changed nothing.
  if (isAtMaxHealth()) SafelyDoAction(reachedMaxHealth);
  return info;
}

void Damageable::ChangeHealth(float healthIncrement, HealthChangeInfo& info) {
  info.oldHealth = m_CurrentHealth;
  // The inner max keeps the upper bound from dropping below 0, as std::clamp requires.
  const float newHealth = std::clamp(m_CurrentHealth + healthIncrement, 0.0f, std::max(maxHealth, 0.0f));
  m_CurrentHealth = info.newHealth = newHealth;
  SafelyDoAction(healthChanged, info);
}

float Damageable::normalisedHealth() {
  if (std::abs(maxHealth) <= k_SmallestFloat) {
    host::Log::Error("Max Health is 0");
    // The replacement is stored, so later calls divide by 1 without logging again and later
    // changes clamp to 1.
    maxHealth = 1.0f;
  }
  return m_CurrentHealth / maxHealth;
}

bool Damageable::isAtMaxHealth() const { return Approximately(m_CurrentHealth, maxHealth); }

IAlignmentProvider* Damageable::alignmentProvider() const {
  if (!alignment.objectReference) return nullptr;
  return alignment.GetInterface();
}

void Damageable::SafelyDoAction(host::Event<>& action) { action.SafelyRaise(); }

void Damageable::SafelyDoAction(host::Event<HealthChangeInfo>& action, const HealthChangeInfo& info) {
  action.SafelyRaise(info);
}

}  // namespace Core::Health
