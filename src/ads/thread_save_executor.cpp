/*
 * Tasks posted from other threads reach the main thread through one queue shared by the whole
 * class. Execute appends to it, and the live executor attaches it to the engine's dispatch in
 * Awake and detaches it in OnDestroy.
 */
#include "ads/thread_save_executor.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/platform/main_thread_queue.h"

void ThreadSaveExecutor::Register(host::TypeRegistry& registry) {
  registry.Type<ThreadSaveExecutor>("ThreadSaveExecutor").Base<host::Behaviour>();
}

// Never destroyed: an engine of static lifetime still drains and clears it while it goes at exit.
const std::shared_ptr<host::MainThreadQueue>& ThreadSaveExecutor::Tasks() {
  static const auto& tasks = *new std::shared_ptr<host::MainThreadQueue>(std::make_shared<host::MainThreadQueue>());
  return tasks;
}

void ThreadSaveExecutor::Execute(std::function<void()> task) { Tasks()->Post(std::move(task)); }

std::size_t ThreadSaveExecutor::pending() { return Tasks()->pending(); }

ThreadSaveExecutor& ThreadSaveExecutor::EnsureInstance(host::Engine& engine) {
  if (ThreadSaveExecutor* live = Instance()) return *live;
  return engine.CreateEntity("ThreadSaveExecutor").AddComponent<ThreadSaveExecutor>();
}

void ThreadSaveExecutor::Awake() {
  host::Engine* engine = entity().engine();
  // Without an engine there is no dispatch to attach to, so that executor removes its entity too.
  if (Instance() != nullptr || engine == nullptr) {  // the first one wins
    host::Destroy(&entity());
    return;
  }
  s_Instance = this;
  engine->MarkSurviveSceneLoads(entity());
  host::MainThreadDispatch::Of(*engine).Attach(Tasks());
}

void ThreadSaveExecutor::OnDestroy() {
  // A duplicate that Awake turned away ends here as well, and must leave the winner's queue
  // attached.
  if (s_Instance.Get() != this) return;
  s_Instance = nullptr;
  if (host::Engine* engine = entity().engine())
    if (auto* dispatch = engine->GetSystem<host::MainThreadDispatch>()) dispatch->Detach(*Tasks());
  // The queue outlives this executor, so tasks left in it would run under the next one.
  Tasks()->Clear();
}
