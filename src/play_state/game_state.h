#pragma once
// The play-state template's enumerations: where the current game is, and the runner's scoring and
// acceleration rules. Stored as 32-bit integers.

#include <cstdint>
#include <string_view>

namespace Kestrane {

enum class GameState : std::int32_t {
  Prepare = 0,      // scene loaded, game not started
  Playing = 1,
  Paused = 2,       // declared; nothing enters it
  PreGameOver = 3,  // declared; nothing enters it
  GameOver = 4,
};

enum class ScoreMode : std::int32_t { Distance = 0, Obstacle = 1 };
enum class AccelerationMode : std::int32_t { Distance = 0, Obstacle = 1 };

std::string_view ToString(GameState state);

}  // namespace Kestrane
