#pragma once
// ThreadSaveExecutor: carries work from the ad SDKs' threads to the main thread. Execute may be
// called from any thread; the task runs on the main thread at the start of the next frame, in the
// order the tasks were queued (so the tasks of one thread keep their order). Nothing else of the
// engine is touched off the main thread: Execute only appends to the class-wide queue under its lock.
//
// The executor behaviour is made on the main thread (EnsureInstance, called by the ad manager when
// it wakes, before any adapter initialises) and survives scene loads; while it lives, the host's
// main-thread dispatch drains its queue every frame (an idle frame costs one atomic load). Tasks
// queued before it exists wait for it. With the engine it goes, and its queued tasks with it.

#include <cstddef>
#include <functional>
#include <memory>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class Engine;
class MainThreadQueue;
class TypeRegistry;
}  // namespace host

class ThreadSaveExecutor : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  static ThreadSaveExecutor* Instance() { return s_Instance.Get(); }
  // Any thread. A null task is ignored.
  static void Execute(std::function<void()> task);
  // Main thread: the live executor, made (on an entity named "ThreadSaveExecutor") when none lives.
  static ThreadSaveExecutor& EnsureInstance(host::Engine& engine);
  // Tasks queued and not yet run (any thread; a hint).
  static std::size_t pending();

  void Awake() override;
  void OnDestroy() override;

 private:
  static const std::shared_ptr<host::MainThreadQueue>& Tasks();
  static inline host::Ref<ThreadSaveExecutor> s_Instance;
};
