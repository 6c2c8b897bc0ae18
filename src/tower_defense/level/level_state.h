#pragma once
// LevelState: where a tower-defence level is in its life. Intro → Building → SpawningEnemies →
// AllEnemiesSpawned → Win, or Lose from any state once the last home base dies. Lose and Win end
// the level: later changes are ignored.

#include <cstdint>
#include <string_view>

namespace TowerDefense::Level {

enum class LevelState : std::int32_t {
  Intro = 0,
  Building = 1,
  SpawningEnemies = 2,
  AllEnemiesSpawned = 3,
  Lose = 4,
  Win = 5,
};

std::string_view ToString(LevelState state);

}  // namespace TowerDefense::Level
