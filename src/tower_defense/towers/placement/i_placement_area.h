#pragma once
// IPlacementArea: where towers stand. Converts world positions to integer cells and back, answers
// whether a footprint (a tower's dimensions in cells) fits at a cell, and records occupied cells.

#include <glm/vec3.hpp>

#include "core/utilities/int_vector2.h"
#include "tower_defense/towers/placement/tower_fit_status.h"

namespace host {
class Transform;
}

namespace TowerDefense::Towers::Placement {

using Core::Utilities::IntVector2;

class IPlacementArea {
 public:
  virtual ~IPlacementArea() = default;
  virtual host::Transform& transform() const = 0;
  virtual IntVector2 WorldToGrid(const glm::vec3& worldPosition, IntVector2 sizeOffset) = 0;
  virtual glm::vec3 GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) = 0;
  virtual TowerFitStatus Fits(IntVector2 gridPos, IntVector2 size) = 0;
  virtual void Occupy(IntVector2 gridPos, IntVector2 size) = 0;
  virtual void Clear(IntVector2 gridPos, IntVector2 size) = 0;
};

namespace PlacementAreaExtensions {
// The centre of the footprint nearest to `worldPosition`.
inline glm::vec3 Snap(IPlacementArea& area, const glm::vec3& worldPosition, IntVector2 sizeOffset) {
  return area.GridToWorld(area.WorldToGrid(worldPosition, sizeOffset), sizeOffset);
}
}  // namespace PlacementAreaExtensions

}  // namespace TowerDefense::Towers::Placement
