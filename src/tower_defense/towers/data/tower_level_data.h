#pragma once
// TowerLevelData: the numbers and texts of one tower level, shared by every tower of that kind.

#include <string>

#include "host/content/data_asset.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Towers::Data {

class TowerLevelData : public host::DataAsset {
 public:
  static void Register(host::TypeRegistry& registry);

  std::string description;
  std::string upgradeDescription;
  int cost = 0;  // buying (level 0) or upgrading to this level
  int sell = 0;  // refund when sold at this level outside the building phase
  int maxHealth = 0;
  int startingHealth = 0;  // not read: a tower's health follows maxHealth
  std::string icon;  // sprite name
};

}  // namespace TowerDefense::Towers::Data
