#pragma once
// StartingTowers: towers a level designer places in a scene, free of charge — a level that opens
// with defences already standing. Before the first frame each entry's tower template is
// instantiated, placed on its area at its cell (Tower.Initialize) and brought to its level. An
// entry whose footprint does not fit is logged and skipped.

#include <vector>

#include "core/utilities/int_vector2.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Object;
class TypeRegistry;
}  // namespace host

namespace TowerDefense::Towers {

class Tower;

struct StartingTower {
  static void Register(host::TypeRegistry& registry);

  host::Ref<Tower> tower;  // a tower template
  host::Ref<host::Object> placementArea;  // a TowerPlacementGrid or SingleTowerPlacementArea
  Core::Utilities::IntVector2 gridPosition;
  int level = 0;
};

class StartingTowers : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  std::vector<StartingTower> towers;

  void Start() override;

  // The towers placed, in entry order.
  const std::vector<host::Ref<Tower>>& placedTowers() const { return m_Placed; }

 private:
  std::vector<host::Ref<Tower>> m_Placed;
};

}  // namespace TowerDefense::Towers
