#pragma once
// HealthChangeInfo: what one change of a Damageable's health did, copied by value into every health
// event. The pointers are valid for the call that raised the event; listeners do not keep them.

#include <cmath>

namespace Core::Health {

class Damageable;
class IAlignmentProvider;

struct HealthChangeInfo {
  Damageable* damageable = nullptr;
  float oldHealth = 0.0f;
  float newHealth = 0.0f;
  // Alignment of whatever caused the change; null for heals, kills and direct sets.
  IAlignmentProvider* damageAlignment = nullptr;

  // Negative for damage.
  float healthDifference() const { return newHealth - oldHealth; }
  float absHealthDifference() const { return std::abs(healthDifference()); }
};

}  // namespace Core::Health
