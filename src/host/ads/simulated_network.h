#pragma once
// SimulatedNetwork: the moving parts every simulated ad SDK shares — its own worker threads, a clock,
// and a seeded random source — so an SDK facade only decides what to answer and when.
//
// Callbacks run on the network's worker threads, never on the main thread, as a real SDK's do: a
// callback scheduled `seconds` ahead runs once the network's clock has passed that time plus a
// random jitter (so two callbacks close together may arrive in either order, on either thread).
// The clock is advanced by the main thread every frame with the engine's unscaled time, so a
// headless run that steps faster than the wall clock sees the answers at the same game times; in
// lockstep (WaitForDueCallbacks every frame) at the same frames.
//
// Destruction stops the workers and joins them; callbacks not yet run are dropped.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/ads/ads_config.h"

namespace host::ads {

class SimulatedNetwork {
 public:
  SimulatedNetwork(std::string name, NetworkSettings settings, std::uint32_t seed);
  ~SimulatedNetwork();
  SimulatedNetwork(const SimulatedNetwork&) = delete;
  SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

  const std::string& name() const { return m_Name; }
  const NetworkSettings& settings() const { return m_Settings; }

  // Any thread: runs `callback` on a worker thread `seconds` (plus jitter) from now.
  void RunLater(float seconds, std::function<void()> callback);
  // Any thread: draws from the network's random source.
  bool Chance(float probability);
  float Uniform(float min, float max);

  // Main thread: the clock's new time (seconds, never going back).
  void Advance(double now);
  double now() const;

  // Main thread: waits (at most `limit` of wall time) until every callback due by now has run.
  // The callbacks still run on the workers, concurrently with one another.
  void WaitForDueCallbacks(std::chrono::milliseconds limit);

  // Callbacks waiting to run (for tests that wait for a network to go quiet).
  std::size_t scheduled() const;

 private:
  struct Scheduled {
    double due;
    std::uint64_t order;  // ties run in the order scheduled
    std::function<void()> callback;
    bool operator>(const Scheduled& other) const { return due != other.due ? due > other.due : order > other.order; }
  };

  void WorkerLoop();

  const std::string m_Name;
  const NetworkSettings m_Settings;

  mutable std::mutex m_Mutex;  // guards everything below
  std::condition_variable m_Wake;
  std::condition_variable m_Ran;  // a worker finished a callback
  std::priority_queue<Scheduled, std::vector<Scheduled>, std::greater<>> m_Queue;
  std::uint64_t m_NextOrder = 0;
  double m_Now = 0.0;
  bool m_Stopping = false;
  std::size_t m_Running = 0;  // callbacks being run by workers now
  std::mt19937 m_Random;

  std::vector<std::thread> m_Workers;  // last: they start once everything above exists
};

}  // namespace host::ads
