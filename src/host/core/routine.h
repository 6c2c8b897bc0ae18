#pragma once
// Routines: work spread over frames, written as C++20 coroutines.
//
//   host::Routine CR_DelayStart() {
//     co_await host::EndOfFrame();
//     co_await host::Seconds(2.0f);        // game time: frozen while the time scale is 0
//     co_await host::Until([&] { return ready; });
//     co_await OtherRoutine();             // runs a nested routine to its end
//   }
//   behaviour.StartRoutine(CR_DelayStart());
//
// A started routine runs at once up to its first wait. Waits resume at fixed points of the frame:
// NextFrame, Seconds, RealSeconds and Until after the behaviours' Update (never in the frame that
// began the wait); EndOfFrame after rendering, in the same frame when begun before it. Routines
// stop when their behaviour is destroyed or its entity deactivated; a routine's exception is logged
// and ends that routine.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace host {

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
enum class WaitKind { None, NextFrame, GameTime, RealTime, EndOfFrame, Until, Child };
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double resumeAt = 0.0;          // GameTime / RealTime
  std::uint64_t frame = 0;        // frame in which the wait began
  std::uint64_t stageSerial = 0;  // scheduler stage during which the wait began
  std::function<bool()> predicate;
};
// Fills in the frame and clock fields from the running engine.
void BeginWait(RoutineWait& wait, WaitKind kind, double seconds = 0.0);
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineWait wait;
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr exception;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : m_Handle(handle) {}
  Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (m_Handle) m_Handle.destroy();
      m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
  }
  ~Routine() {
    if (m_Handle) m_Handle.destroy();
  }

  bool valid() const { return static_cast<bool>(m_Handle); }
  Handle Release() { return std::exchange(m_Handle, {}); }

  // Awaiting a routine runs it as a child to its end.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const {
      if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
    }
  };
  ChildAwaiter operator co_await() const& noexcept { return {m_Handle}; }

 private:
  Handle m_Handle;
};

// Awaitables.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise().wait, detail::WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};
struct Seconds {
  explicit Seconds(float seconds) : seconds(seconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h.promise().wait, detail::WaitKind::GameTime, seconds);
  }
  void await_resume() const noexcept {}
};
struct RealSeconds {
  explicit RealSeconds(float seconds) : seconds(seconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::BeginWait(h.promise().wait, detail::WaitKind::RealTime, seconds);
  }
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise().wait, detail::WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};
struct Until {
  explicit Until(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) {
    detail::BeginWait(h.promise().wait, detail::WaitKind::Until);
    h.promise().wait.predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

}  // namespace host
