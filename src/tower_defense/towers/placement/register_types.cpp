/*
 * Hands the type registry one batch of types, keyed by the address of the function itself, with
 * the tile registered ahead of the grid whose two prefab fields refer to it.
 */
#include "tower_defense/towers/placement/register_types.h"

#include "host/content/type_registry.h"
#include "tower_defense/towers/placement/single_tower_placement_area.h"
#include "tower_defense/towers/placement/tower_placement_grid.h"
#include "tower_defense/ui/hud/placement_tile.h"
#include "tower_defense/ui/hud/tower_placement_ghost.h"

namespace TowerDefense::Towers::Placement {

void RegisterPlacementTypes(host::TypeRegistry& registry) {
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterPlacementTypes), [](host::TypeRegistry& r) {
    UI::HUD::PlacementTile::Register(r);
    UI::HUD::TowerPlacementGhost::Register(r);
    TowerPlacementGrid::Register(r);
    SingleTowerPlacementArea::Register(r);
  });
}

}  // namespace TowerDefense::Towers::Placement
