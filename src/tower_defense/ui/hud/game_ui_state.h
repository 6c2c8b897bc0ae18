#pragma once

namespace TowerDefense::UI::HUD {

// The interface mode of a running level (GameUI::state). A building state is Building or
// BuildingWithDrag.
enum class GameUIState { Normal = 0, Building = 1, Paused = 2, GameOver = 3, BuildingWithDrag = 4 };

const char* ToString(GameUIState state);

}  // namespace TowerDefense::UI::HUD
