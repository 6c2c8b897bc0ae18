/*
 * Computes an entry's stats, price and completion flag from an upgrade index. The configured
 * values are captured once as a base, and ApplyUpgradeIndex derives results from that base whether
 * the index comes from a purchase or from the preferences. Override preferences are laid on top
 * afterwards.
 */
#include "game/roster/object_upgrades.h"

#include <algorithm>
#include <climits>

#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/prefs/player_prefs.h"

void ObjectUpgrades::Register(host::TypeRegistry& registry) {
  registry.Type<ObjectUpgrades>("ObjectUpgrades")
      .Base<host::DataAsset>()
      .Field("health", &ObjectUpgrades::health)
      .Field("attack", &ObjectUpgrades::attack)
      .Field("damage", &ObjectUpgrades::damage)
      .Field("defense", &ObjectUpgrades::defense)
      .Field("magicDefense", &ObjectUpgrades::magicDefense)
      .Field("FullyUpgraded", &ObjectUpgrades::FullyUpgraded)
      .Field("upgradePrice", &ObjectUpgrades::upgradePrice)
      .Field("upgradeIndex", &ObjectUpgrades::upgradeIndex)
      .Field("maxUpgradeIndex", &ObjectUpgrades::maxUpgradeIndex)
      .Field("upgradeStep", &ObjectUpgrades::upgradeStep);
}

void ObjectUpgrades::CaptureBase() {
  // A second capture would take upgraded values as the base and count their steps twice.
  if (m_BaseCaptured) return;
  m_Base = {health, attack, damage, defense, magicDefense, FullyUpgraded, upgradePrice, upgradeIndex};
  m_BaseCaptured = true;
}

bool ObjectUpgrades::CanUpgrade() const { return !FullyUpgraded && upgradeIndex < maxUpgradeIndex; }

void ObjectUpgrades::OnUpgrade() {
  CaptureBase();
  if (CanUpgrade()) ApplyUpgradeIndex(upgradeIndex + 1);
  InitalizedStats();
}

void ObjectUpgrades::ApplyUpgradeIndex(int index) {
  CaptureBase();
  if (m_Base.FullyUpgraded) return;  // configured as complete: it has no steps
  // The inner max keeps the clamp bounds in order when the base index lies above maxUpgradeIndex;
  // steps is then 0. With base 0 and maximum 5, index 3 gives 3 steps, so health 100 becomes 115
  // at 5 per step.
  const int steps = std::clamp(index, m_Base.upgradeIndex, std::max(m_Base.upgradeIndex, maxUpgradeIndex)) -
                    m_Base.upgradeIndex;
  const float added = upgradeStep * static_cast<float>(steps);
  health = m_Base.health + added;
  attack = m_Base.attack + added;
  damage = m_Base.damage + added;
  defense = m_Base.defense + added;
  magicDefense = m_Base.magicDefense;
  long long price = m_Base.upgradePrice;
  // Doubles in a wider type and stops at the int limit: 1,500,000,000 becomes 3,000,000,000 and is
  // stored as 2,147,483,647.
  for (int i = 0; i < steps && price < INT_MAX; ++i) price *= 2;
  upgradePrice = static_cast<int>(std::min<long long>(price, INT_MAX));
  upgradeIndex = m_Base.upgradeIndex + steps;
  FullyUpgraded = upgradeIndex >= maxUpgradeIndex;
}

void ObjectUpgrades::LoadUpgrades(std::string_view key) {
  CaptureBase();
  // Without a stored index the current values stay untouched.
  if (!host::PlayerPrefs::HasKey(key)) return;
  const int stored = host::PlayerPrefs::GetInt(key, upgradeIndex);
  if (stored < m_Base.upgradeIndex || stored > std::max(m_Base.upgradeIndex, maxUpgradeIndex))
    host::Log::Warning("[UI] The stored upgrade index {} under \"{}\" is outside {}..{}; clamped", stored, key,
                       m_Base.upgradeIndex, maxUpgradeIndex);
  ApplyUpgradeIndex(stored);
}

void ObjectUpgrades::InitalizedStats() {
  // Each current value is its own default, so an absent key changes nothing.
  health = host::PlayerPrefs::GetFloat("health", health);
  attack = host::PlayerPrefs::GetFloat("attack", attack);
  damage = host::PlayerPrefs::GetFloat("damage", damage);
  defense = host::PlayerPrefs::GetFloat("defense", defense);
  magicDefense = host::PlayerPrefs::GetFloat("magic", magicDefense);
  upgradeIndex = host::PlayerPrefs::GetInt("upgradeindex", upgradeIndex);
}
