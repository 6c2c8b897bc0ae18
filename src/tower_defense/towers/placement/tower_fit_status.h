#pragma once

namespace TowerDefense::Towers::Placement {

// Whether a tower footprint can stand at a cell of a placement area.
enum class TowerFitStatus { Fits = 0, Overlaps = 1, OutOfBounds = 2 };

}  // namespace TowerDefense::Towers::Placement
