#include "host/platform/main_thread_queue.h"

#include <algorithm>

#include "host/core/engine.h"

namespace host {

void MainThreadQueue::Post(Task task) {
  if (!task) return;
  std::lock_guard lock(m_Mutex);
  m_Tasks.push_back(std::move(task));
  m_Pending.store(m_Tasks.size(), std::memory_order_release);
}

std::size_t MainThreadQueue::Drain() {
  std::size_t ran = 0;
  std::deque<Task> batch;
  for (;;) {
    // Takes everything queued so far in one go (one lock per pass, not per task), then runs it
    // outside the lock; what was posted meanwhile is the next pass.
    {
      std::lock_guard lock(m_Mutex);
      if (m_Tasks.empty()) return ran;
      batch.swap(m_Tasks);
      m_Pending.store(0, std::memory_order_release);
    }
    for (Task& task : batch) {
      ++ran;
      DispatchGuarded(nullptr, "main-thread task", task);
      task = nullptr;  // what it captured goes now, in order
    }
    batch.clear();
  }
}

void MainThreadQueue::Clear() {
  std::deque<Task> dropped;
  {
    std::lock_guard lock(m_Mutex);
    dropped.swap(m_Tasks);
    m_Pending.store(0, std::memory_order_release);
  }
  // The dropped tasks (and whatever they captured) go outside the lock.
}

MainThreadDispatch::MainThreadDispatch() { m_Queues.push_back(std::make_shared<MainThreadQueue>()); }

void MainThreadDispatch::Attach(std::shared_ptr<MainThreadQueue> queue) {
  if (!queue || std::find(m_Queues.begin(), m_Queues.end(), queue) != m_Queues.end()) return;
  m_Queues.push_back(std::move(queue));
}

void MainThreadDispatch::Detach(const MainThreadQueue& queue) {
  // The engine's own queue stays.
  std::erase_if(m_Queues, [&](const auto& q) { return q.get() == &queue && q != m_Queues.front(); });
}

std::size_t MainThreadDispatch::DrainAll() {
  std::size_t ran = 0;
  // Index walk: a task may attach another queue (which then drains in this pass too).
  for (std::size_t i = 0; i < m_Queues.size(); ++i) {
    if (m_Queues[i]->empty()) continue;
    const std::shared_ptr<MainThreadQueue> queue = m_Queues[i];  // a task may detach it meanwhile
    ran += queue->Drain();
  }
  return ran;
}

MainThreadDispatch& MainThreadDispatch::Of(Engine& engine) { return engine.GetOrAddSystem<MainThreadDispatch>(); }

}  // namespace host
