/*
 * Looks up the current engine's TimeState on each call, so nothing read here outlives a change of
 * engine. deltaTime and time pick the fixed-step values while inFixedStep is set, which lets the
 * same game code run in both kinds of step.
 */
#include "host/core/time.h"

#include "host/core/engine.h"

namespace host {

TimeState& Time::State() {
  static TimeState detached;  // read when no engine exists: all zero, scale 1
  Engine* engine = Engine::Current();
  return engine ? engine->time() : detached;
}

float Time::deltaTime() {
  const TimeState& s = State();
  return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
// The clock stays a double and is narrowed only on return.
float Time::time() {
  const TimeState& s = State();
  return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::timeScale() { return State().timeScale; }
// A scale of -0.5 is stored as 0.
void Time::set_timeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
std::uint64_t Time::frameCount() { return State().frameCount; }

}  // namespace host
