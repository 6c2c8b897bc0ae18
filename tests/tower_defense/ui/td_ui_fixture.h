#pragma once
// The shipped TD_Sample level with its whole HUD, on a 1280 × 720 screen, stepped to Building.
// Pointer helpers give the screen point of a world position through the level camera.

#include <gtest/gtest.h>

#include <string>

#include "core/input/pointer_info.h"
#include "host/content/scene_manager.h"
#include "host/core/time.h"
#include "host/input/input_system.h"
#include "host/input/screen.h"
#include "host/render/camera.h"
#include "register_all_types.h"
#include "support/engine_fixture.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/towers/data/tower_library.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/ui/hud/game_ui.h"

namespace td_ui_testing {

using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;
using TowerDefense::Towers::Tower;
using TowerDefense::UI::HUD::GameUI;
using TowerDefense::UI::HUD::GameUIState;

class TDLevelTest : public testing_support::EngineTest {
 protected:
  explicit TDLevelTest(int width = 1280, int height = 720) {
    drakeward::RegisterAllTypes();
    host::Screen::SetSize(width, height);
    host::InputSystem::Of(*engine).set_mousePresent(true);
  }

  void LoadLevel(const std::string& scene = "TD_Sample") {
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow(scene);
    level = LevelManager::instance();
    ui = GameUI::instance();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(ui, nullptr);
    for (int i = 0; i < 600 && level->levelState() != LevelState::Building; ++i) Step();
    ASSERT_EQ(level->levelState(), LevelState::Building);
  }

  Tower* LibraryTower(const std::string& name) const {
    Tower* tower = nullptr;
    level->towerLibrary->TryGetValue(name, tower);
    return tower;
  }
  int Money() const { return level->currency()->currentCurrency(); }

  // The build area is an 18 × 16 grid with its corner at world (−7, 0, −8); a 2 × 2 footprint at
  // cell (x, y) stands at its cells' centre.
 public:
  static glm::vec3 CellCentre(int x, int y) { return {-7.0f + x + 1.0f, 0.0f, -8.0f + y + 1.0f}; }
 protected:
  glm::vec2 ScreenOf(const glm::vec3& world) const {
    const glm::vec3 p = host::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // A cursor record at a world position.
  Core::Input::MouseCursorInfo CursorAt(const glm::vec3& world) const {
    Core::Input::MouseCursorInfo cursor;
    cursor.currentPosition = cursor.previousPosition = ScreenOf(world);
    return cursor;
  }

  LevelManager* level = nullptr;
  GameUI* ui = nullptr;
};

}  // namespace td_ui_testing
