/*
 * Plays timed callbacks on worker threads against a clock that moves only through Advance.
 * RunLater puts a callback in a queue ordered by due time; Advance wakes the workers, which take
 * out what is due and run it with the mutex released. That lets a callback itself call RunLater,
 * Chance or Uniform, which take the same mutex.
 */
#include "host/ads/simulated_network.h"

#include <algorithm>

namespace host::ads {

SimulatedNetwork::SimulatedNetwork(std::string name, NetworkSettings settings, std::uint32_t seed)
    : m_Name(std::move(name)), m_Settings(std::move(settings)), m_Random(seed) {
  const int workers = std::clamp(m_Settings.workerThreads, 1, 8);
  for (int i = 0; i < workers; ++i) m_Workers.emplace_back([this] { WorkerLoop(); });
}

SimulatedNetwork::~SimulatedNetwork() {
  {
    std::lock_guard lock(m_Mutex);
    m_Stopping = true;
  }
  m_Wake.notify_all();
  for (std::thread& worker : m_Workers) worker.join();
}

void SimulatedNetwork::RunLater(float seconds, std::function<void()> callback) {
  {
    std::lock_guard lock(m_Mutex);
    std::uniform_real_distribution<float> jitter(0.0f, m_Settings.jitter);
    // With the clock at 10, seconds 2 and jitter 0.5, the callback falls due between 12 and 12.5.
    // Without jitter nothing is drawn, so the random sequence stays where it was.
    const float delay = std::max(0.0f, seconds) + (m_Settings.jitter > 0.0f ? jitter(m_Random) : 0.0f);
    m_Queue.push({m_Now + delay, m_NextOrder++, std::move(callback)});
  }
  m_Wake.notify_all();
}

bool SimulatedNetwork::Chance(float probability) {
  if (probability >= 1.0f) return true;
  if (probability <= 0.0f) return false;
  std::lock_guard lock(m_Mutex);
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_Random) < probability;
}

float SimulatedNetwork::Uniform(float min, float max) {
  if (max <= min) return min;
  std::lock_guard lock(m_Mutex);
  return std::uniform_real_distribution<float>(min, max)(m_Random);
}

void SimulatedNetwork::Advance(double now) {
  {
    std::lock_guard lock(m_Mutex);
    if (now <= m_Now) return;
    m_Now = now;
  }
  m_Wake.notify_all();
}

double SimulatedNetwork::now() const {
  std::lock_guard lock(m_Mutex);
  return m_Now;
}

void SimulatedNetwork::WaitForDueCallbacks(std::chrono::milliseconds limit) {
  std::unique_lock lock(m_Mutex);
  // A callback leaves the queue before it runs, so an empty queue alone would not mean it is done;
  // m_Running covers that gap.
  m_Ran.wait_for(lock, limit, [this] { return m_Running == 0 && (m_Queue.empty() || m_Queue.top().due > m_Now); });
}

std::size_t SimulatedNetwork::scheduled() const {
  std::lock_guard lock(m_Mutex);
  return m_Queue.size() + m_Running;
}

void SimulatedNetwork::WorkerLoop() {
  std::unique_lock lock(m_Mutex);
  for (;;) {
    m_Wake.wait(lock, [this] { return m_Stopping || (!m_Queue.empty() && m_Queue.top().due <= m_Now); });
    if (m_Stopping) return;
    // The entry is popped next and the queue's order does not look at the callback, so moving it
    // out leaves the heap intact.
    std::function<void()> callback = std::move(const_cast<Scheduled&>(m_Queue.top()).callback);
    m_Queue.pop();
    ++m_Running;
    lock.unlock();
    callback();
    callback = nullptr;  // what it captured goes outside the lock, too
    lock.lock();
    --m_Running;
    m_Ran.notify_all();
  }
}

}  // namespace host::ads
