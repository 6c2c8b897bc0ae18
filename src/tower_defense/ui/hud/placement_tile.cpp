/*
 * Swaps the material on a placement cell's renderer to match whether the cell is filled or empty.
 */
#include "tower_defense/ui/hud/placement_tile.h"

#include "host/content/type_registry.h"
#include "host/render/material.h"
#include "host/render/renderer.h"

namespace TowerDefense::UI::HUD {

void PlacementTile::Register(host::TypeRegistry& registry) {
  registry.Enum<PlacementTileState>("TowerDefense.UI.HUD.PlacementTileState",
                                    {{"Filled", PlacementTileState::Filled}, {"Empty", PlacementTileState::Empty}});
  registry.Type<PlacementTile>("TowerDefense.UI.HUD.PlacementTile")
      .Base<host::Behaviour>()
      .Field("emptyMaterial", &PlacementTile::emptyMaterial)
      .Field("filledMaterial", &PlacementTile::filledMaterial)
      .Field("tileRenderer", &PlacementTile::tileRenderer);
}

void PlacementTile::SetState(PlacementTileState newState) {
  host::Material* selected = nullptr;
  switch (newState) {
    case PlacementTileState::Empty:
      selected = emptyMaterial.Get();
      break;
    case PlacementTileState::Filled:
      selected = filledMaterial.Get();
      break;
    default:
      // An enum class can hold a value outside its enumerators through a cast; such a value leaves
      // the tile unchanged.
      return;
  }
  host::Renderer* renderer = tileRenderer.Get();
  // Checking the material as well as the renderer means an unassigned one keeps the previous look
  // instead of clearing it.
  if (renderer && selected) renderer->set_sharedMaterial(selected);
}

}  // namespace TowerDefense::UI::HUD
