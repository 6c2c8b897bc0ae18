#pragma once
// MyLevelState: where a dragon level is in its life, with the values and meanings of the
// tower-defence LevelState. A dragon level's first result (Win or Lose) is final.

#include <cstdint>
#include <string_view>

enum class MyLevelState : std::int32_t {
  Intro = 0,
  Building = 1,
  SpawningEnemies = 2,
  AllEnemiesSpawned = 3,
  Lose = 4,
  Win = 5,
};

std::string_view ToString(MyLevelState state);
