#pragma once
// EngineSystem: an engine-wide service (physics, navigation, input, scene management...) that the
// engine calls at fixed points of every frame, in the order the systems were added. Modules create
// theirs lazily with engine.GetOrAddSystem<T>().

namespace host {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // Frame start, before the fixed steps (input is read here).
  virtual void BeginFrame() {}
  // After the behaviours' FixedUpdate of each fixed step.
  virtual void FixedStep(float fixedDeltaTime) {}
  // After the behaviours' Update.
  virtual void Update(float deltaTime) {}
  // After the behaviours' LateUpdate.
  virtual void LateUpdate(float deltaTime) {}
  // Last in the frame, after end-of-frame routines and destructions.
  virtual void EndFrame() {}
  // A scene's entities were all destroyed by a scene load.
  virtual void OnSceneUnloaded() {}

 protected:
  Engine& engine() const { return *m_Engine; }

 private:
  friend class Engine;
  Engine* m_Engine = nullptr;
};

}  // namespace host
