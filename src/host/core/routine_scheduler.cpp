/*
 * Runs coroutines at fixed stages of the frame, and delayed calls beside them. Start runs a
 * routine to its first wait; each Tick then finds an entry's innermost nested routine, asks
 * IsSatisfied whether its wait is over and lets Advance resume it. Entries own the root coroutine
 * frames. Stopped entries are marked first and erased later by Compact, because a frame must not
 * be destroyed while it executes.
 */
#include "host/core/routine_scheduler.h"

#include <algorithm>

#include "host/core/behaviour.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/time.h"

namespace host {

namespace detail {

void BeginWait(RoutineWait& wait, WaitKind kind, double seconds) {
  wait.kind = kind;
  // Until stores its predicate after this call, so clearing here drops only one left from an
  // earlier wait.
  wait.predicate = nullptr;
  Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  const TimeState& time = engine->time();
  wait.frame = time.frameCount;
  wait.stageSerial = engine->routines().stageSerial();
  // At game time 10.0, Seconds(2.0f) gives 12.0; the wait ends at the first AfterUpdate tick of a
  // later frame whose time has reached that.
  if (kind == WaitKind::GameTime) wait.resumeAt = time.time + seconds;
  if (kind == WaitKind::RealTime) wait.resumeAt = time.realtimeSinceStartup + seconds;
}

}  // namespace detail

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  parent.promise().wait.kind = detail::WaitKind::Child;
  parent.promise().child = child;
  child.promise().parent = parent;
  child.resume();  // a nested routine starts at once, like a started one
  // Find the innermost running routine; if the whole chain already finished, go on without waiting.
  if (child.done()) {
    // The link must go before the parent continues, or Advance would later follow it to a finished
    // routine. Returning false resumes the parent at once, and await_resume rethrows any exception
    // the child kept.
    parent.promise().child = {};
    return false;
  }
  return true;
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& entry : m_Entries)
    if (entry.root) entry.root.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour& owner) {
  if (!routine.valid()) return {};
  Entry entry{m_NextId++, routine.Release(), owner.handle()};
  const std::uint64_t id = entry.id;
  m_Entries.push_back(entry);
  // Run up to the first wait now. The entry may move while it runs (a routine starting another).
  const std::size_t index = m_Entries.size() - 1;
  Entry copy = m_Entries[index];
  const bool running = Advance(copy);
  auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [id](const Entry& e) { return e.id == id; });
  // A routine that ended or was stopped in its first run yields an empty handle. Clearing root
  // after destroying it keeps Compact from destroying the same frame twice.
  if (!running || it->stopped) {
    it->root.destroy();
    it->root = {};
    it->stopped = true;
    m_NeedsCompact = true;
    if (m_Running == 0) Compact();
    return running ? RoutineHandle{} : RoutineHandle{};
  }
  return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (Entry& entry : m_Entries) {
    if (entry.id != handle.id || entry.stopped) continue;
    entry.stopped = true;
    m_NeedsCompact = true;
    // A routine that stops itself is still executing, so only the mark is set; its frame is
    // destroyed after Advance returns.
    if (entry.id != m_Running && entry.root) {
      entry.root.destroy();
      entry.root = {};
    }
  }
  // Erasing while a routine runs would shift the entries Tick is indexing, so Tick compacts at its
  // end instead.
  if (m_Running == 0) Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  const ObjectHandle handle = owner.handle();
  for (Entry& entry : m_Entries) {
    if (entry.owner != handle || entry.stopped) continue;
    entry.stopped = true;
    m_NeedsCompact = true;
    if (entry.id != m_Running && entry.root) {
      entry.root.destroy();
      entry.root = {};
    }
  }
  if (m_Running == 0) Compact();
}

bool RoutineScheduler::IsSatisfied(const detail::RoutineWait& wait, Stage stage) const {
  using detail::WaitKind;
  if (wait.stageSerial >= m_StageSerial) return false;  // began during this very stage
  switch (wait.kind) {
    case WaitKind::None: return stage == Stage::AfterUpdate;
    case WaitKind::NextFrame: return stage == Stage::AfterUpdate && m_Time.frameCount > wait.frame;
    case WaitKind::GameTime:
      return stage == Stage::AfterUpdate && m_Time.frameCount > wait.frame && m_Time.time >= wait.resumeAt;
    case WaitKind::RealTime:
      return stage == Stage::AfterUpdate && m_Time.frameCount > wait.frame &&
             m_Time.realtimeSinceStartup >= wait.resumeAt;
    case WaitKind::EndOfFrame: return stage == Stage::EndOfFrame;
    // The predicate is tested last, so it is called here only in a later frame than the one that
    // began the wait.
    case WaitKind::Until:
      return stage == Stage::AfterUpdate && m_Time.frameCount > wait.frame && wait.predicate && wait.predicate();
    case WaitKind::Child: return false;
  }
  return false;
}

bool RoutineScheduler::Advance(Entry& entry) {
  Routine::Handle current = entry.root;
  while (current.promise().child) current = current.promise().child;
  // A running routine can call Start, which enters Advance again; the outer id must be back in
  // place afterwards.
  const std::uint64_t previous = m_Running;
  m_Running = entry.id;
  current.resume();
  // Unwind finished children into their parents, which go on past their co_await at once.
  while (current.done()) {
    // Only a root's exception is logged. A child's is rethrown in its parent by await_resume,
    // where the parent may catch it.
    if (current.promise().exception && !current.promise().parent) {
      try {
        std::rethrow_exception(current.promise().exception);
      } catch (const std::exception& error) {
        Log::Error("Exception in routine of {}: {}", Object::Resolve(entry.owner) ? Object::Resolve(entry.owner)->ToString() : "destroyed object", error.what());
      } catch (...) {
        Log::Error("Unknown exception in routine");
      }
    }
    Routine::Handle parent = current.promise().parent;
    if (!parent) break;
    parent.promise().child = {};
    // If the entry was stopped while the child ran, the parent must not go on; the entry stays
    // marked for destruction.
    if (IsStoppedId(entry.id)) break;
    current = parent;
    current.resume();
  }
  m_Running = previous;
  return !entry.root.done();
}

void RoutineScheduler::Tick(Stage stage) {
  // Raised before the loop so that waits begun in this tick are refused: at serial 8, a wait that
  // recorded 7 can end, one that recorded 8 cannot.
  ++m_StageSerial;
  const std::size_t count = m_Entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (m_Entries[i].stopped) continue;
    Routine::Handle innermost = m_Entries[i].root;
    while (innermost.promise().child) innermost = innermost.promise().child;
    if (!IsSatisfied(innermost.promise().wait, stage)) continue;
    const Object* owner = Object::Resolve(m_Entries[i].owner);
    if (owner == nullptr) {
      m_Entries[i].stopped = true;
      m_NeedsCompact = true;
      continue;
    }
    Entry entry = m_Entries[i];  // the vector may grow while the routine runs
    const bool running = Advance(entry);
    if (!running || m_Entries[i].stopped) {
      m_Entries[i].stopped = true;
      m_NeedsCompact = true;
    }
  }
  Compact();
}

bool RoutineScheduler::IsStoppedId(std::uint64_t id) const {
  for (const Entry& entry : m_Entries)
    if (entry.id == id) return entry.stopped;
  return true;
}

void RoutineScheduler::Compact() {
  if (!m_NeedsCompact) return;
  m_NeedsCompact = false;
  std::erase_if(m_Entries, [](Entry& entry) {
    if (!entry.stopped) return false;
    if (entry.root) entry.root.destroy();
    return true;
  });
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Invoke(float delay, std::function<void()> call, const Behaviour& owner) {
  m_Delayed.push_back({m_Time.time + delay, owner.handle(), std::move(call)});
}

void RoutineScheduler::CancelInvoke(const Behaviour& owner) {
  const ObjectHandle handle = owner.handle();
  // Calls are emptied, not erased, so RunDelayedCalls can keep its indexes when a call cancels
  // others.
  for (DelayedCall& call : m_Delayed)
    if (call.owner == handle) call.call = nullptr;
}

void RoutineScheduler::RunDelayedCalls() {
  // Calls added during the pass wait for the next one, even with delay 0. Due calls run in the
  // order added, not by due time.
  const std::size_t count = m_Delayed.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!m_Delayed[i].call || m_Delayed[i].dueTime > m_Time.time) continue;
    // Moved out first because the call may Invoke again and reallocate m_Delayed.
    std::function<void()> call = std::move(m_Delayed[i].call);
    m_Delayed[i].call = nullptr;
    const Object* owner = Object::Resolve(m_Delayed[i].owner);
    if (owner == nullptr) continue;
    DispatchGuarded(owner, "Invoke", call);
  }
  std::erase_if(m_Delayed, [](const DelayedCall& c) { return !c.call; });
}

}  // namespace host
