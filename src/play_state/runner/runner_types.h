#pragma once
// The runner's small enumerations (stored as 32-bit integers in data).

#include <cstdint>

namespace Kestrane {

enum class Direction : std::int32_t { Left = 0, Right = 1, Down = 2, Up = 3, LeftTop = 4, LeftDown = 5, RightTop = 6, RightDow = 7, None = 8 };
enum class Swipes : std::int32_t { None = 0, Up = 1, Down = 2, Left = 3, TopLeft = 4, BottomLeft = 5, Right = 6, TopRight = 7, BottomRight = 8 };
enum class ColorMode : std::int32_t { BaseOnFog = 0, UseDefault = 1, Random = 2 };

}  // namespace Kestrane
