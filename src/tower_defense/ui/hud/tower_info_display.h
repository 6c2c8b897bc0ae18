#pragma once
// TowerInfoDisplay: the statistics block of a tower level (name, description, damage per second,
// level, health, footprint, upgrade cost, sell price). Every text is optional. Numbers are written
// with a point as decimal separator whatever the locale.

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Text;
class TypeRegistry;
}  // namespace host
namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerInfoDisplay : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Text> towerName;
  host::Ref<host::Text> description;
  host::Ref<host::Text> dps;
  host::Ref<host::Text> level;
  host::Ref<host::Text> health;
  host::Ref<host::Text> dimensions;
  host::Ref<host::Text> upgradeCost;
  host::Ref<host::Text> sellPrice;

  void Show(Towers::Tower* tower);
  // A level the tower does not have shows nothing; the last level leaves upgradeCost as it was.
  void Show(Towers::Tower* tower, int levelOfTower);
};

}  // namespace TowerDefense::UI::HUD
