/*
 * Implements the placement interface with a single flag instead of a cell map. Grid positions and
 * sizes are ignored throughout, so the answer from Fits depends on m_IsOccupied alone. Occupy does
 * not test the flag itself, so callers ask Fits beforehand.
 */
#pragma once
// SingleTowerPlacementArea: a pad that holds exactly one tower, at the pad's own position.

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "tower_defense/towers/placement/i_placement_area.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::UI::HUD {
class PlacementTile;
}

namespace TowerDefense::Towers::Placement {

class SingleTowerPlacementArea : public host::Behaviour, public IPlacementArea {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<UI::HUD::PlacementTile> placementTilePrefab;  // desktop tile; not used by this build
  host::Ref<UI::HUD::PlacementTile> placementTilePrefabMobile;

  // The qualified call reaches the base version; a plain transform() would name this override and
  // recurse without end.
  host::Transform& transform() const override { return host::Behaviour::transform(); }
  IntVector2 WorldToGrid(const glm::vec3&, IntVector2) override { return IntVector2::zero(); }
  glm::vec3 GridToWorld(IntVector2, IntVector2) override;
  // OutOfBounds is not a possible answer: a footprint of whatever size fits while the pad is free.
  TowerFitStatus Fits(IntVector2, IntVector2) override {
    return m_IsOccupied ? TowerFitStatus::Overlaps : TowerFitStatus::Fits;
  }
  void Occupy(IntVector2, IntVector2) override;
  void Clear(IntVector2, IntVector2) override;

  bool isOccupied() const { return m_IsOccupied; }
  UI::HUD::PlacementTile* spawnedTile() const { return m_SpawnedTile.Get(); }

 protected:
  void Awake() override;

 private:
  host::Ref<UI::HUD::PlacementTile> m_SpawnedTile;
  bool m_IsOccupied = false;
};

}  // namespace TowerDefense::Towers::Placement
