#pragma once
// Time: the engine's clocks, read through static accessors by game code.
// deltaTime is scaled by timeScale (0 while the game is paused); inside a fixed step it is the fixed
// step. realtimeSinceStartup advances by the unscaled frame time, unless the app switches the engine
// to the wall clock; tests may set it directly.

#include <cstdint>

namespace host {

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double fixedTime = 0.0;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
  int targetFrameRate = -1;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static void set_timeScale(float scale);
  static std::uint64_t frameCount();
  static double timeAsDouble();

 private:
  static TimeState& State();
};

}  // namespace host
