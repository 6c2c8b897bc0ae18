/*
 * Binds the text names of the level fields to their members for the type registry. Content data is
 * matched by these strings, not by the C++ identifiers, so changing one here means changing the
 * data too.
 */
#include "tower_defense/towers/data/tower_level_data.h"

#include "host/content/type_registry.h"

namespace TowerDefense::Towers::Data {

void TowerLevelData::Register(host::TypeRegistry& registry) {
  registry.Type<TowerLevelData>("TowerDefense.Towers.Data.TowerLevelData")
      .Base<host::DataAsset>()
      .Field("description", &TowerLevelData::description)
      .Field("upgradeDescription", &TowerLevelData::upgradeDescription)
      .Field("cost", &TowerLevelData::cost)
      .Field("sell", &TowerLevelData::sell)
      .Field("maxHealth", &TowerLevelData::maxHealth)
      .Field("startingHealth", &TowerLevelData::startingHealth)
      .Field("icon", &TowerLevelData::icon);
}

}  // namespace TowerDefense::Towers::Data
