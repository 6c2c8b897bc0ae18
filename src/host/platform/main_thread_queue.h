#pragma once
// MainThreadQueue: the one thread-safe way to hand work to the main thread. Any thread may Post;
// only the main thread runs what was posted, through MainThreadDispatch, which drains every queue
// attached to it at the start of every frame (before input reaches the behaviours), so a task
// posted at any moment runs within a frame and never waits for a flag somebody forgot to set.
//
// Order: tasks run in the order they were posted (so the tasks of one thread keep their order).
// A task posted while the queue drains runs in the same pass. A task that throws is logged and
// already removed; the tasks behind it still run. The lock is held only to append and to take what
// is queued (all of it at once), never while a task runs, so a task may post again.
//
// A queue is shared (std::shared_ptr) so a producer thread may outlive the engine that drains it:
// posting to a queue nobody drains any more only keeps the task until the queue goes.

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "host/core/engine_system.h"

namespace host {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // Any thread. An empty task is ignored.
  void Post(Task task);
  // Main thread: runs every queued task (and those posted meanwhile); returns how many ran.
  std::size_t Drain();
  // Main thread: forgets every queued task without running it.
  void Clear();
  // Any thread; a hint only (another thread may post right after).
  bool empty() const { return m_Pending.load(std::memory_order_acquire) == 0; }
  std::size_t pending() const { return m_Pending.load(std::memory_order_acquire); }

 private:
  mutable std::mutex m_Mutex;
  std::deque<Task> m_Tasks;                // guarded by m_Mutex
  std::atomic<std::size_t> m_Pending{0};   // m_Tasks.size(), written only under m_Mutex
};

// Drains the engine's own queue and every attached one at the start of each frame. An idle frame
// costs one atomic load per queue.
class MainThreadDispatch final : public EngineSystem {
 public:
  MainThreadDispatch();

  // The engine's own queue, for producers that start on the main thread.
  const std::shared_ptr<MainThreadQueue>& queue() const { return m_Queues.front(); }
  // Main thread: drains `queue` every frame from now on (attaching twice changes nothing).
  void Attach(std::shared_ptr<MainThreadQueue> queue);
  void Detach(const MainThreadQueue& queue);

  // Main thread: runs what is pending now (the frame does this itself; tests may call it).
  std::size_t DrainAll();

  void BeginFrame() override { DrainAll(); }

  // The dispatch of `engine`, created on first use (call on the main thread).
  static MainThreadDispatch& Of(Engine& engine);

 private:
  std::vector<std::shared_ptr<MainThreadQueue>> m_Queues;
};

}  // namespace host
