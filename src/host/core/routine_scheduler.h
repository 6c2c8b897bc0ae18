#pragma once
// RoutineScheduler: the engine's list of running routines and delayed calls, resumed at the frame's
// routine points (see routine.h for when each wait resumes).

#include <cstdint>
#include <functional>
#include <vector>

#include "host/core/object.h"
#include "host/core/routine.h"

namespace host {

class Behaviour;
struct TimeState;

class RoutineScheduler {
 public:
  enum class Stage { AfterUpdate, EndOfFrame };

  explicit RoutineScheduler(const TimeState& time) : m_Time(time) {}
  ~RoutineScheduler();

  RoutineHandle Start(Routine routine, Behaviour& owner);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour& owner);
  void Tick(Stage stage);

  void Invoke(float delay, std::function<void()> call, const Behaviour& owner);
  void CancelInvoke(const Behaviour& owner);
  void RunDelayedCalls();

  std::size_t runningCount() const;
  std::uint64_t stageSerial() const { return m_StageSerial; }
  const TimeState& time() const { return m_Time; }

 private:
  struct Entry {
    std::uint64_t id;
    Routine::Handle root;
    ObjectHandle owner;
    bool stopped = false;
  };
  struct DelayedCall {
    double dueTime;
    ObjectHandle owner;
    std::function<void()> call;
  };

  bool IsSatisfied(const detail::RoutineWait& wait, Stage stage) const;
  // Resumes the innermost routine of an entry and unwinds finished children. Returns false when the
  // whole routine has finished.
  bool Advance(Entry& entry);
  void Compact();
  bool IsStoppedId(std::uint64_t id) const;

  const TimeState& m_Time;
  std::vector<Entry> m_Entries;
  std::vector<DelayedCall> m_Delayed;
  std::uint64_t m_NextId = 1;
  std::uint64_t m_StageSerial = 1;
  std::uint64_t m_Running = 0;  // id of the routine being resumed
  bool m_NeedsCompact = false;
};

}  // namespace host
