#pragma once
// Timer: counts game-time seconds towards a duration and calls its callback when reached. Ticked by
// its owner (usually a TimedBehaviour). A duration of 0 or less is stored as 0.1 s. A plain timer
// ticked on past its duration without a reset fires on every further tick.

#include <functional>

namespace Core::Utilities {

class Timer {
 public:
  Timer(float newTime, std::function<void()> onElapsed);
  virtual ~Timer() = default;

  // Adds deltaTime; true when elapsed (equality counts).
  virtual bool Tick(float deltaTime);

  void Reset() { m_CurrentTime = 0.0f; }
  void FireEvent();
  void SetTime(float newTime);
  // Counted time over duration, clamped to 0..1.
  float normalizedProgress() const;

  float time() const { return m_Time; }
  float currentTime() const { return m_CurrentTime; }

 protected:
  bool AssessTime(float deltaTime);

  std::function<void()> m_Callback;
  float m_Time;
  float m_CurrentTime = 0.0f;
};

// Fires every m_Time seconds and restarts from 0 (the overshoot is dropped); Tick always returns false
// so owners that drop elapsed timers keep it.
class RepeatingTimer : public Timer {
 public:
  using Timer::Timer;
  bool Tick(float deltaTime) override;
};

}  // namespace Core::Utilities
