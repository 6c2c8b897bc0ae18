// The executor carries tasks from other threads to the main thread: each once, in order per thread,
// on the main thread, whatever the main thread is doing meanwhile; it is made on the main thread,
// survives scene loads and keeps tasks queued before it existed.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ads/thread_save_executor.h"
#include "ads_fixture.h"

namespace {

class ThreadSaveExecutorTest : public ads_testing::AdsTest {};

TEST_F(ThreadSaveExecutorTest, EightThreadsPostingWhileTheMainThreadDrainsRunEachTaskOnceInOrder) {
  ThreadSaveExecutor::EnsureInstance(*engine);
  constexpr int k_Threads = 8, k_TasksPerThread = 10000;
  const std::thread::id mainThread = std::this_thread::get_id();
  // Written only by tasks, so only on the main thread.
  std::vector<std::vector<int>> ran(k_Threads);
  int offMainThread = 0;
  std::atomic<int> finishedThreads{0};
  std::vector<std::thread> producers;
  for (int t = 0; t < k_Threads; ++t)
    producers.emplace_back([&, t] {
      for (int i = 0; i < k_TasksPerThread; ++i)
        ThreadSaveExecutor::Execute([&, t, i] {
          ran[t].push_back(i);
          if (std::this_thread::get_id() != mainThread) ++offMainThread;
        });
      ++finishedThreads;
    });
  while (finishedThreads.load() < k_Threads) Step();  // drains while they post
  for (std::thread& producer : producers) producer.join();
  Step();

  EXPECT_EQ(offMainThread, 0);
  EXPECT_EQ(ThreadSaveExecutor::pending(), 0u);
  for (int t = 0; t < k_Threads; ++t) {
    ASSERT_EQ(ran[t].size(), static_cast<std::size_t>(k_TasksPerThread)) << "thread " << t;
    for (int i = 0; i < k_TasksPerThread; ++i) ASSERT_EQ(ran[t][i], i) << "thread " << t;
  }
}

TEST_F(ThreadSaveExecutorTest, NullTaskIsIgnoredAndAThrowingTaskDoesNotHoldBackTheNext) {
  ThreadSaveExecutor::EnsureInstance(*engine);
  ThreadSaveExecutor::Execute(nullptr);
  EXPECT_EQ(ThreadSaveExecutor::pending(), 0u);

  int ran = 0;
  ThreadSaveExecutor::Execute([] { throw std::runtime_error("task failed"); });
  ThreadSaveExecutor::Execute([&] { ++ran; });
  Step();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(log.texts(host::LogLevel::Error).size(), 1u);
  Step();
  EXPECT_EQ(ran, 1);  // the failed task is gone, not retried
}

TEST_F(ThreadSaveExecutorTest, TasksQueuedBeforeTheExecutorExistsRunOnceItDoes) {
  int ran = 0;
  std::thread([&] { ThreadSaveExecutor::Execute([&] { ++ran; }); }).join();
  Step();
  EXPECT_EQ(ran, 0);
  ThreadSaveExecutor::EnsureInstance(*engine);
  Step();
  EXPECT_EQ(ran, 1);
}

TEST_F(ThreadSaveExecutorTest, TheExecutorSurvivesSceneLoadsAndAFirstOneWins) {
  ThreadSaveExecutor& executor = ThreadSaveExecutor::EnsureInstance(*engine);
  EXPECT_EQ(&ThreadSaveExecutor::EnsureInstance(*engine), &executor);
  engine->CreateEntity("Second").AddComponent<ThreadSaveExecutor>();
  Step();
  engine->ReplaceActiveScene("Next");
  Step();
  ASSERT_EQ(ThreadSaveExecutor::Instance(), &executor);

  int ran = 0;
  std::thread([&] { ThreadSaveExecutor::Execute([&] { ++ran; }); }).join();
  Step();
  EXPECT_EQ(ran, 1);
}

}  // namespace
