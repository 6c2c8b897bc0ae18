/*
 * Adds up delta time until the duration is reached, then runs the callback. Both Tick versions
 * share AssessTime and differ in what happens to the count afterwards.
 */
#include "core/utilities/timer.h"

#include <algorithm>

namespace Core::Utilities {
namespace {
float SanitisedDuration(float time) { return time <= 0.0f ? 0.1f : time; }
}  // namespace

Timer::Timer(float newTime, std::function<void()> onElapsed)
    : m_Callback(std::move(onElapsed)), m_Time(SanitisedDuration(newTime)) {}

bool Timer::Tick(float deltaTime) { return AssessTime(deltaTime); }

bool Timer::AssessTime(float deltaTime) {
  m_CurrentTime += deltaTime;
  const bool elapsed = m_Time <= m_CurrentTime;
  if (elapsed) FireEvent();
  return elapsed;
}

void Timer::FireEvent() {
  if (m_Callback) m_Callback();
}

void Timer::SetTime(float newTime) { m_Time = SanitisedDuration(newTime); }

// SanitisedDuration keeps zero out of m_Time, so the divisor is not 0; 3 s counted of 2 s gives 1.
float Timer::normalizedProgress() const { return std::clamp(m_CurrentTime / m_Time, 0.0f, 1.0f); }

bool RepeatingTimer::Tick(float deltaTime) {
  if (AssessTime(deltaTime)) m_CurrentTime = 0.0f;
  return false;
}

}  // namespace Core::Utilities
