#pragma once
// Mirelok::TutorialStep: the controls the tutorial teaches, in enumeration order (a step routine
// clears the completion flags of its own step and of every later one), plus Waiting (a pause between
// steps, or a popup waiting for its button) and Done (no tutorial running).

#include <cstdint>
#include <string_view>

namespace Mirelok {

enum class TutorialStep : std::int32_t {
  Joystick = 0,
  DodgeR = 1,
  DodgeL = 2,
  Jump = 3,
  Fly = 4,
  Sprint = 5,
  Melee = 6,
  FireBtn = 7,
  FireMode = 8,
  Waiting = 9,
  Done = 10,
};

inline constexpr int k_ControlStepCount = 9;  // Joystick .. FireMode

constexpr bool IsControlStep(TutorialStep step) {
  return static_cast<int>(step) >= 0 && static_cast<int>(step) < k_ControlStepCount;
}

std::string_view ToString(TutorialStep step);

}  // namespace Mirelok
