/*
 * Keeps a list of running timers that derived classes start, pause and stop, and advances it in
 * Update by the frame's delta time. The list holds bare pointers, so a timer must stay alive while
 * it is listed.
 */
#include "core/utilities/timed_behaviour.h"

#include <algorithm>

#include "host/core/log.h"
#include "host/core/time.h"

namespace Core::Utilities {

void TimedBehaviour::StartTimer(Timer& newTimer) {
  if (std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), &newTimer) != m_ActiveTimers.end()) {
    host::Log::Warning("Timer already exists!");
    return;
  }
  m_ActiveTimers.push_back(&newTimer);
}

void TimedBehaviour::PauseTimer(Timer& timer) {
  auto it = std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), &timer);
  if (it != m_ActiveTimers.end()) m_ActiveTimers.erase(it);
}

void TimedBehaviour::StopTimer(Timer& timer) {
  timer.Reset();
  PauseTimer(timer);
}

void TimedBehaviour::Update() {
  if (m_ActiveTimers.empty()) return;
  const float deltaTime = host::Time::deltaTime();
  // Newest first. A callback may stop its own timer or start others; never read past the end.
  for (std::size_t i = m_ActiveTimers.size(); i-- > 0;) {
    // If a callback stops all of three timers, positions 1 and 0 no longer exist and are skipped.
    if (i >= m_ActiveTimers.size()) continue;
    Timer* timer = m_ActiveTimers[i];
    if (timer->Tick(deltaTime)) StopTimer(*timer);
  }
}

}  // namespace Core::Utilities
