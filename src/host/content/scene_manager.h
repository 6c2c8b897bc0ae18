#pragma once
// SceneManager: loads scenes by name from data/scenes/<name>.json.
//  - LoadScene(name): at the end of the current frame, every entity of the active scene is
//    destroyed (those marked to survive scene loads stay) and the new scene's entities are made live.
//  - LoadSceneAsync(name): the same spread over frames, with progress; the new scene becomes active
//    when the operation completes (and only if allowSceneActivation).
//  - LoadSceneNow(name): at once (the runner's first scene, tests).
// A scene whose data has errors is not loaded at all: the error is logged and the old scene stays.

#include <memory>
#include <optional>
#include <string>

#include "host/content/content_store.h"
#include "host/core/engine_system.h"
#include "host/core/event.h"
#include "host/core/scene.h"

namespace host {

class AsyncOperation {
 public:
  float progress() const { return m_Progress; }
  bool isDone() const { return m_Done; }
  bool failed() const { return m_Failed; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float m_Progress = 0.0f;
  bool m_Done = false;
  bool m_Failed = false;
};

class SceneManager : public EngineSystem {
 public:
  static SceneManager& Current();

  // Static forms, as game code calls them.
  static void LoadScene(const std::string& name) { Current().RequestLoad(name); }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) { return Current().RequestAsync(name); }
  static Scene& GetActiveScene();

  void RequestLoad(const std::string& name);
  std::shared_ptr<AsyncOperation> RequestAsync(const std::string& name);
  // Throws ContentError when the scene's data is bad.
  Scene& LoadSceneNow(const std::string& name);

  // Raised after a scene's entities are live and their Awake/OnEnable have run.
  Event<Scene&> sceneLoaded;

  void EndFrame() override;

 private:
  struct AsyncLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    std::optional<StagedEntities> staged;
    int step = 0;
  };
  Scene& Activate(const std::string& name, StagedEntities staged);
  void StepAsync();

  std::optional<std::string> m_Requested;
  std::optional<AsyncLoad> m_Async;
};

}  // namespace host
