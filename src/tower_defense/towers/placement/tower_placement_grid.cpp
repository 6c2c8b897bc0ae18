/*
 * Converts between world points and cells, and keeps one occupied flag per cell, which Fits reads
 * and SetFootprint writes. Awake has to run first: it derives the flags, the inverse cell size and
 * the tiles from `dimensions` and `gridSize`. Those two must then stay as they are, because Index
 * computes a cell's slot from the current width. Flags and tiles share that row-major slot, so one
 * pass over a footprint updates both.
 */
#include "tower_defense/towers/placement/tower_placement_grid.h"

#include <cmath>

#include "host/content/instantiate.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "host/physics/box_collider.h"
#include "tower_defense/ui/hud/placement_tile.h"

namespace TowerDefense::Towers::Placement {
namespace {
// Nearest integer, exact halves to the even neighbour (the default floating-point rounding mode).
std::int32_t RoundHalfToEven(float value) { return static_cast<std::int32_t>(std::nearbyint(value)); }
}  // namespace

void TowerPlacementGrid::Register(host::TypeRegistry& registry) {
  registry.Type<TowerPlacementGrid>("TowerDefense.Towers.Placement.TowerPlacementGrid")
      .Base<host::Behaviour>()
      .Field("placementTilePrefab", &TowerPlacementGrid::placementTilePrefab)
      .Field("placementTilePrefabMobile", &TowerPlacementGrid::placementTilePrefabMobile)
      .Field("dimensions", &TowerPlacementGrid::dimensions, host::AtMost{128})
      .Field("gridSize", &TowerPlacementGrid::gridSize);
}

void TowerPlacementGrid::Awake() {
  const glm::vec3 size(gridSize * static_cast<float>(dimensions.x), 0.0f, gridSize * static_cast<float>(dimensions.y));
  // The origin is a corner, so the box has to be shifted by half its size: 4 by 3 cells of size 2
  // give a box of (8, 0, 6) centred at (4, 0, 3).
  if (auto* box = entity().GetComponent<host::BoxCollider>()) {
    box->set_size(size);
    box->set_center(size * 0.5f);
  }
  m_AvailableCells.assign(static_cast<std::size_t>(std::max(0, dimensions.x) * std::max(0, dimensions.y)), false);
  m_InvGridSize = 1.0f / gridSize;

  // Tiles are only display: without a template m_Tiles stays empty, TileAt answers null, and the
  // flags set up above still work.
  UI::HUD::PlacementTile* tileTemplate = placementTilePrefabMobile.Get();
  if (!tileTemplate) return;
  host::Entity& container = host::Engine::Current()->CreateEntity("Container", &transform());
  container.transform().set_localPosition(glm::vec3(0.0f));
  container.transform().set_localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  m_Tiles.resize(m_AvailableCells.size());
  for (std::int32_t y = 0; y < dimensions.y; ++y) {
    for (std::int32_t x = 0; x < dimensions.x; ++x) {
      // GridToWorld already returns a world position, so the 0.01 lift is along world Y, and the
      // tile is placed by world position too.
      const glm::vec3 position = GridToWorld({x, y}, IntVector2::one()) + glm::vec3(0.0f, 0.01f, 0.0f);
      UI::HUD::PlacementTile& tile = host::Instantiate(*tileTemplate, &container.transform());
      tile.transform().set_position(position);
      tile.transform().set_localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      m_Tiles[Index({x, y})] = &tile;
      tile.SetState(UI::HUD::PlacementTileState::Empty);
    }
  }
}

IntVector2 TowerPlacementGrid::WorldToGrid(const glm::vec3& worldLocation, IntVector2 sizeOffset) {
  const glm::vec3 local = transform().InverseTransformPoint(worldLocation);
  // Half the footprint is taken off so that the result is the footprint's lowest cell, with the
  // point near its centre. With cell size 1, local x 3.2 and width 2, 3.2 - 1 = 2.2 rounds to
  // column 2. The result is not clamped and may lie off the grid, which Fits then reports.
  const float gx = local.x * m_InvGridSize - static_cast<float>(sizeOffset.x) * 0.5f;
  const float gy = local.z * m_InvGridSize - static_cast<float>(sizeOffset.y) * 0.5f;
  return {RoundHalfToEven(gx), RoundHalfToEven(gy)};
}

glm::vec3 TowerPlacementGrid::GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) {
  // Adding half the footprint gives its centre, the reverse of WorldToGrid: column 2 with width 2
  // and cell size 1 gives local x 3.
  const glm::vec3 local((static_cast<float>(gridPosition.x) + static_cast<float>(sizeOffset.x) * 0.5f) * gridSize, 0.0f,
                        (static_cast<float>(gridPosition.y) + static_cast<float>(sizeOffset.y) * 0.5f) * gridSize);
  return transform().TransformPoint(local);
}

TowerFitStatus TowerPlacementGrid::Fits(IntVector2 gridPos, IntVector2 size) {
  if (size.x > dimensions.x || size.y > dimensions.y) return TowerFitStatus::OutOfBounds;
  // `extents` is one past the last cell: on a grid 5 wide, width 2 at column 3 ends at 5 and fits,
  // while at column 4 it ends at 6 and is out.
  const IntVector2 extents = gridPos + size;
  if (gridPos.x < 0 || gridPos.y < 0 || extents.x > dimensions.x || extents.y > dimensions.y)
    return TowerFitStatus::OutOfBounds;
  // Index checks no range, so cells may be read only after the tests above.
  for (std::int32_t y = gridPos.y; y < extents.y; ++y)
    for (std::int32_t x = gridPos.x; x < extents.x; ++x)
      if (m_AvailableCells[Index({x, y})]) return TowerFitStatus::Overlaps;
  return TowerFitStatus::Fits;
}

void TowerPlacementGrid::Occupy(IntVector2 gridPos, IntVector2 size) { SetFootprint(gridPos, size, true); }
void TowerPlacementGrid::Clear(IntVector2 gridPos, IntVector2 size) { SetFootprint(gridPos, size, false); }

// Both range checks come before the first write, so a footprint that throws leaves flags and tiles
// unchanged. The old value of a cell is not looked at: callers learn of an overlap from Fits, not
// from here.
void TowerPlacementGrid::SetFootprint(IntVector2 gridPos, IntVector2 size, bool occupied) {
  const IntVector2 extents = gridPos + size;
  if (size.x > dimensions.x || size.y > dimensions.y)
    throw host::ArgumentOutOfRangeError("Given dimensions do not fit in our grid", "size");
  if (gridPos.x < 0 || gridPos.y < 0 || extents.x > dimensions.x || extents.y > dimensions.y)
    throw host::ArgumentOutOfRangeError("Given footprint is out of range of our grid", "gridPos");
  for (std::int32_t y = gridPos.y; y < extents.y; ++y) {
    for (std::int32_t x = gridPos.x; x < extents.x; ++x) {
      m_AvailableCells[Index({x, y})] = occupied;
      if (UI::HUD::PlacementTile* tile = TileAt({x, y}))
        tile->SetState(occupied ? UI::HUD::PlacementTileState::Filled : UI::HUD::PlacementTileState::Empty);
    }
  }
}

UI::HUD::PlacementTile* TowerPlacementGrid::TileAt(IntVector2 cell) const {
  if (m_Tiles.empty()) return nullptr;
  return m_Tiles[Index(cell)].Get();
}

}  // namespace TowerDefense::Towers::Placement
