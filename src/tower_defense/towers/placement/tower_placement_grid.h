#pragma once
// TowerPlacementGrid: a rectangular grid of cells on its entity's local X/Z plane, its origin at the
// corner, extending along local +X (columns) and +Z (rows). Sizes its box collider to the grid so
// pointer rays find it, and shows one tile per cell, empty or filled.

#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "tower_defense/towers/placement/i_placement_area.h"

namespace host {
class TypeRegistry;
class Entity;
}  // namespace host

namespace TowerDefense::UI::HUD {
class PlacementTile;
}

namespace TowerDefense::Towers::Placement {

class TowerPlacementGrid : public host::Behaviour, public IPlacementArea {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<UI::HUD::PlacementTile> placementTilePrefab;  // desktop tile; not used by this build
  host::Ref<UI::HUD::PlacementTile> placementTilePrefabMobile;
  IntVector2 dimensions;
  float gridSize = 1.0f;

  host::Transform& transform() const override { return host::Behaviour::transform(); }
  IntVector2 WorldToGrid(const glm::vec3& worldLocation, IntVector2 sizeOffset) override;
  glm::vec3 GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) override;
  TowerFitStatus Fits(IntVector2 gridPos, IntVector2 size) override;
  void Occupy(IntVector2 gridPos, IntVector2 size) override;
  void Clear(IntVector2 gridPos, IntVector2 size) override;

  bool IsOccupied(IntVector2 cell) const { return m_AvailableCells[Index(cell)]; }
  UI::HUD::PlacementTile* TileAt(IntVector2 cell) const;

 protected:
  void Awake() override;

 private:
  std::size_t Index(IntVector2 cell) const {
    return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(dimensions.x) + static_cast<std::size_t>(cell.x);
  }
  void SetFootprint(IntVector2 gridPos, IntVector2 size, bool occupied);

  float m_InvGridSize = 1.0f;
  std::vector<bool> m_AvailableCells;  // true: occupied (row-major, [y * width + x])
  std::vector<host::Ref<UI::HUD::PlacementTile>> m_Tiles;
};

}  // namespace TowerDefense::Towers::Placement
