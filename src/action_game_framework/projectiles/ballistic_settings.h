#pragma once
// How a ballistic shot is solved: which of the two launch angles to fly, and whether the speed or
// the angle is fixed.

namespace ActionGameFramework::Projectiles {

enum class BallisticArcHeight { UseHigh = 0, UseLow = 1, PreferHigh = 2, PreferLow = 3 };

enum class BallisticFireMode { UseLaunchSpeed = 0, UseLaunchAngle = 1 };

}  // namespace ActionGameFramework::Projectiles
