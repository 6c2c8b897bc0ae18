/*
 * Sets up pre-placed towers at start by running each configured entry through checks,
 * instantiation, placement and upgrade. A bad entry is logged with its index and skipped, so the
 * later ones still get their turn.
 */
#include "tower_defense/towers/starting_towers.h"

#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "tower_defense/towers/placement/i_placement_area.h"
#include "tower_defense/towers/tower.h"

namespace TowerDefense::Towers {

void StartingTower::Register(host::TypeRegistry& registry) {
  registry.Record<StartingTower>("TowerDefense.Towers.StartingTower")
      .Field("tower", &StartingTower::tower)
      .Field("placementArea", &StartingTower::placementArea)
      .Field("gridPosition", &StartingTower::gridPosition)
      .Field("level", &StartingTower::level);
}

void StartingTowers::Register(host::TypeRegistry& registry) {
  registry.Type<StartingTowers>("TowerDefense.Towers.StartingTowers")
      .Base<host::Behaviour>()
      .Field("towers", &StartingTowers::towers);
}

void StartingTowers::Start() {
  for (std::size_t i = 0; i < towers.size(); ++i) {
    const StartingTower& entry = towers[i];
    Tower* towerTemplate = entry.tower.Get();
    host::Object* areaObject = entry.placementArea.Get();
    // The reference may hold the area component itself or the entity carrying it, so both are
    // tried.
    auto* area = dynamic_cast<Placement::IPlacementArea*>(areaObject);
    if (!area && areaObject)
      if (auto* entity = dynamic_cast<host::Entity*>(areaObject)) area = entity->GetComponent<Placement::IPlacementArea>();
    if (!towerTemplate || !area) {
      host::Log::Error("StartingTowers on {}: towers[{}] needs a tower template and a placement area", entity().name(), i);
      continue;
    }
    // Checked before instantiating, so a rejected entry leaves no stray tower, and because
    // Initialize occupies the cells without asking.
    if (area->Fits(entry.gridPosition, towerTemplate->dimensions) != Placement::TowerFitStatus::Fits) {
      host::Log::Error("StartingTowers on {}: towers[{}] ({}) does not fit at cell {}", entity().name(), i,
                       towerTemplate->towerName, entry.gridPosition.ToString());
      continue;
    }
    Tower& tower = host::Instantiate(*towerTemplate);
    tower.Initialize(area, entry.gridPosition);
    // Must follow Initialize, which switches to level 0. With three levels, 2 jumps to the last
    // one, while 3 is refused and the tower stays at level 0.
    if (entry.level > 0) tower.UpgradeTowerToLevel(entry.level);
    m_Placed.emplace_back(&tower);
  }
}

}  // namespace TowerDefense::Towers
