#pragma once
// TimedBehaviour: a behaviour that ticks its active timers every frame on scaled game time (so they
// freeze while the time scale is 0). Timers are kept in start order and ticked from the newest to
// the oldest; a plain timer that elapses is stopped (reset and removed). Timers started during a
// pass are first ticked in the next frame. The behaviour does not own its timers.

#include <vector>

#include "core/utilities/timer.h"
#include "host/core/behaviour.h"

namespace Core::Utilities {

class TimedBehaviour : public host::Behaviour {
 public:
  void Update() override;

  const std::vector<Timer*>& activeTimers() const { return m_ActiveTimers; }

 protected:
  // Appends the timer; one already active logs "Timer already exists!" and changes nothing.
  // Starting does not reset: a paused timer resumes from its counted time.
  void StartTimer(Timer& newTimer);
  // Removes the timer if active; its counted time stays.
  void PauseTimer(Timer& timer);
  // Resets the timer, then pauses it.
  void StopTimer(Timer& timer);

  std::vector<Timer*> m_ActiveTimers;
};

}  // namespace Core::Utilities
