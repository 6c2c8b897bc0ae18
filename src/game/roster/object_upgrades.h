#pragma once
// ObjectUpgrades: the stats and upgrade state of one roster entry (a data asset, so the roster
// screen and the level's dragon share one copy for the whole run).
//
// An entry is upgraded in steps from its configured `upgradeIndex` up to `maxUpgradeIndex`: each
// step adds `upgradeStep` to health, attack, damage and defense (not magicDefense) and doubles the
// price; reaching `maxUpgradeIndex` sets FullyUpgraded. An entry configured FullyUpgraded never
// changes. The configured values are the base: ApplyUpgradeIndex rebuilds the stats of any index
// from them, which is how the index stored in the preferences comes back after a restart.

#include <string_view>

#include "host/content/data_asset.h"

namespace host {
class TypeRegistry;
}

class ObjectUpgrades : public host::DataAsset {
 public:
  static void Register(host::TypeRegistry& registry);

  float health = 100.0f;
  float attack = 55.0f;
  float damage = 30.0f;
  float defense = 60.0f;
  float magicDefense = 10.0f;
  bool FullyUpgraded = false;
  int upgradePrice = 0;
  int upgradeIndex = 0;
  int maxUpgradeIndex = 5;
  float upgradeStep = 5.0f;

  // Whether OnUpgrade would change anything.
  bool CanUpgrade() const;
  // One step (see above); nothing when CanUpgrade is false. Ends with InitalizedStats.
  void OnUpgrade();
  // The stats, price and flag of `index` (clamped to the base index .. maxUpgradeIndex).
  void ApplyUpgradeIndex(int index);
  // The stats, price and flag of the index stored under `key` (none stored: the current index).
  void LoadUpgrades(std::string_view key);
  // The override keys "health", "attack", "damage", "defense", "magic", "upgradeindex" of the
  // preferences, where present, replace the values (nothing in the game writes them).
  void InitalizedStats();

  void OnLoaded() override { CaptureBase(); }

 private:
  void CaptureBase();
  struct Base {
    float health, attack, damage, defense, magicDefense;
    bool FullyUpgraded;
    int upgradePrice, upgradeIndex;
  };
  Base m_Base{};
  bool m_BaseCaptured = false;
};
