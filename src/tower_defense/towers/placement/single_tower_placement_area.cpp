/*
 * Keeps the pad's occupied flag and its optional tile in step: Awake spawns the tile, then Occupy
 * and Clear write the flag and recolour the tile through SetState. The flag is what counts for
 * placement; the tile only displays it.
 */
#include "tower_defense/towers/placement/single_tower_placement_area.h"

#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "tower_defense/ui/hud/placement_tile.h"

namespace TowerDefense::Towers::Placement {

void SingleTowerPlacementArea::Register(host::TypeRegistry& registry) {
  registry.Type<SingleTowerPlacementArea>("TowerDefense.Towers.Placement.SingleTowerPlacementArea")
      .Base<host::Behaviour>()
      .Field("placementTilePrefab", &SingleTowerPlacementArea::placementTilePrefab)
      .Field("placementTilePrefabMobile", &SingleTowerPlacementArea::placementTilePrefabMobile);
}

void SingleTowerPlacementArea::Awake() {
  // Without a mobile prefab no tile is spawned, and the pad still tracks occupancy.
  if (UI::HUD::PlacementTile* tileTemplate = placementTilePrefabMobile.Get()) {
    UI::HUD::PlacementTile& tile = host::Instantiate(*tileTemplate, &transform());
    // Local to the pad, so the tile sits 0.05 along the pad's own up axis.
    tile.transform().set_localPosition(glm::vec3(0.0f, 0.05f, 0.0f));
    m_SpawnedTile = &tile;
  }
}

// Cell and footprint are ignored: any tower is centred on the pad.
glm::vec3 SingleTowerPlacementArea::GridToWorld(IntVector2, IntVector2) { return transform().position(); }

void SingleTowerPlacementArea::Occupy(IntVector2, IntVector2) {
  m_IsOccupied = true;
  if (UI::HUD::PlacementTile* tile = m_SpawnedTile.Get()) tile->SetState(UI::HUD::PlacementTileState::Filled);
}

void SingleTowerPlacementArea::Clear(IntVector2, IntVector2) {
  m_IsOccupied = false;
  if (UI::HUD::PlacementTile* tile = m_SpawnedTile.Get()) tile->SetState(UI::HUD::PlacementTileState::Empty);
}

}  // namespace TowerDefense::Towers::Placement
