/*
 * Swaps the active scene at once, at the end of a frame or in stages over several frames. Requests
 * merely store what to load; EndFrame carries them out once the frame's behaviour walks are over.
 * Both paths stage the new entities through ContentStore before Activate tears down the old scene,
 * so a failure in staging leaves the old scene running.
 */
#include "host/content/scene_manager.h"

#include "host/core/engine.h"
#include "host/core/errors.h"
#include "host/core/log.h"

namespace host {

SceneManager& SceneManager::Current() {
  Engine* engine = Engine::Current();
  if (!engine) throw InvalidOperationError("no engine is running");
  return engine->GetOrAddSystem<SceneManager>();
}

Scene& SceneManager::GetActiveScene() {
  Engine* engine = Engine::Current();
  if (!engine) throw InvalidOperationError("no engine is running");
  return engine->activeScene();
}

void SceneManager::RequestLoad(const std::string& name) { m_Requested = name; }

std::shared_ptr<AsyncOperation> SceneManager::RequestAsync(const std::string& name) {
  auto operation = std::make_shared<AsyncOperation>();
  m_Async = AsyncLoad{name, operation, std::nullopt, 0};
  return operation;
}

Scene& SceneManager::LoadSceneNow(const std::string& name) {
  StagedEntities staged = engine().GetOrAddSystem<ContentStore>().StageScene(name);
  return Activate(name, std::move(staged));
}

Scene& SceneManager::Activate(const std::string& name, StagedEntities staged) {
  Scene& scene = engine().ReplaceActiveScene(name);
  engine().Adopt(std::move(staged.entities), staged.roots, scene);
  sceneLoaded.Raise(scene);
  return scene;
}

void SceneManager::EndFrame() {
  if (m_Requested) {
    // The name is copied and the request cleared before loading, so a request made by an Awake of
    // the new scene survives until the next frame's end.
    const std::string name = *m_Requested;
    m_Requested.reset();
    try {
      LoadSceneNow(name);
    } catch (const std::exception& error) {
      Log::Error("Scene '{}' could not be loaded:\n{}", name, error.what());
    }
  }
  if (m_Async) StepAsync();
}

void SceneManager::StepAsync() {
  AsyncLoad& load = *m_Async;
  AsyncOperation& operation = *load.operation;
  // Three frames: read and build the entities, then wait for activation, then swap scenes.
  if (load.step == 0) {
    operation.m_Progress = 0.1f;
    load.step = 1;
    return;
  }
  if (load.step == 1) {
    try {
      load.staged = engine().GetOrAddSystem<ContentStore>().StageScene(load.name);
      operation.m_Progress = 0.9f;
      load.step = 2;
    } catch (const std::exception& error) {
      Log::Error("Scene '{}' could not be loaded:\n{}", load.name, error.what());
      operation.m_Failed = true;
      operation.m_Done = true;
      m_Async.reset();
    }
    return;
  }
  // While activation is held back, the staged entities wait at progress 0.9 and this check runs
  // again next frame.
  if (!operation.allowSceneActivation) return;
  std::shared_ptr<AsyncOperation> keep = load.operation;
  const std::string name = load.name;
  StagedEntities staged = std::move(*load.staged);
  // Cleared before Activate, so a load requested by a sceneLoaded handler is kept; what is still
  // needed was taken out first because `load` dies here.
  m_Async.reset();
  Activate(name, std::move(staged));
  keep->m_Progress = 1.0f;
  keep->m_Done = true;
}

}  // namespace host
