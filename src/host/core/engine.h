#pragma once
// Engine: owns the live entities, the scenes, the clocks, the routines and the engine systems, and
// runs the frame. One engine is current per process (tests make one per test).
//
// Frame order of Step(dt):
//   input (systems' BeginFrame) → fixed steps (FixedUpdate, systems' FixedStep: physics and its
//   contact callbacks; 0.02 s of game time each, accumulated) → pending Starts → Update → systems'
//   Update → routines resumed after Update → delayed calls → LateUpdate → systems' LateUpdate →
//   (render callback) → end-of-frame routines → destructions → systems' EndFrame (a requested scene
//   load happens here).
// Entities created during a walk join the next walk (those created by a Start get theirs in the same
// start phase, before their first Update); Destroy() is carried out at the end of the frame.
// DestroyImmediate() tears an object down at once (its hooks run, refs to it go null, it leaves every
// list), but while a frame or a lifecycle walk is in progress its memory is kept until that ends, so
// a walk that still holds it passes over it instead of reading freed memory.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/engine_system.h"
#include "host/core/entity.h"
#include "host/core/routine_scheduler.h"
#include "host/core/scene.h"
#include "host/core/time.h"

namespace host {

class Engine {
 public:
  static constexpr const char* k_PersistentSceneName = "DontDestroyOnLoad";

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process, or null when none exists.
  static Engine* Current();

  // Frames
  void Step(float deltaTime, const std::function<void()>& render = {});
  void StepFrames(int frames, float deltaTime);
  // Steps whole frames of `deltaTime` until `seconds` of unscaled time have passed.
  void StepSeconds(float seconds, float deltaTime = 1.0f / 60.0f);
  TimeState& time() { return m_Time; }
  const TimeState& time() const { return m_Time; }
  // Switches realtimeSinceStartup from stepped time to the process's steady clock.
  void UseWallClock(bool wallClock);

  // Scenes
  Scene& activeScene() { return *m_ActiveScene; }
  Scene& persistentScene() { return *m_PersistentScene; }
  // Makes a new empty scene active, destroying every entity of the previous active scene.
  Scene& ReplaceActiveScene(std::string name);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return m_Scenes; }

  // Entities
  Entity& CreateEntity(std::string name = "Entity", Transform* parent = nullptr);
  // Takes over entities built outside the engine (a loaded scene, an instantiated template): all
  // of them join `scene`, `roots` become its roots (or children of `parent`), then their
  // Awake/OnEnable run in hierarchy order.
  void Adopt(std::vector<std::unique_ptr<Entity>> entities, std::span<Entity* const> roots, Scene& scene,
             Transform* parent = nullptr);
  void ScheduleDestroy(Object& object);
  void DestroyNow(Object& object);
  void MarkSurviveSceneLoads(Entity& entity);

  // Finds a live root (or "Root/Child" path) in the active scene, then the persistent one.
  Entity* Find(std::string_view path) const;
  const std::vector<std::unique_ptr<Entity>>& entities() const { return m_Entities; }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& entity : m_Entities) {
      if (!includeInactive && !entity->activeInHierarchy()) continue;
      if (T* found = entity->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& entity : m_Entities)
      if (includeInactive || entity->activeInHierarchy()) entity->GetComponents<T>(out);
  }

  // Systems
  template <typename T>
  T& GetOrAddSystem() {
    if (T* existing = GetSystem<T>()) return *existing;
    auto system = std::make_unique<T>();
    T& result = *system;
    AddSystem(typeid(T), std::move(system));
    return result;
  }
  template <typename T>
  T* GetSystem() const {
    auto it = m_SystemIndex.find(typeid(T));
    return it == m_SystemIndex.end() ? nullptr : static_cast<T*>(it->second);
  }

  RoutineScheduler& routines() { return m_Routines; }

  // Counters for the inspector and tests.
  std::size_t entityCount() const { return m_Entities.size(); }
  std::size_t activeBehaviourCount() const { return m_Active.size() - m_ActiveHoles; }

 private:
  friend class Entity;
  friend class Behaviour;
  friend class Transform;

  // Lifecycle plumbing. A scope is held by every stage that runs hooks; when the outermost one
  // ends, the objects destroyed within it are freed.
  class LifecycleScope {
   public:
    explicit LifecycleScope(Engine& engine) : m_Engine(engine) { ++engine.m_LifecycleDepth; }
    ~LifecycleScope() {
      if (--m_Engine.m_LifecycleDepth == 0) m_Engine.FreeDestroyed();
    }
    LifecycleScope(const LifecycleScope&) = delete;
    LifecycleScope& operator=(const LifecycleScope&) = delete;

   private:
    Engine& m_Engine;
  };
  void FreeDestroyed();
  void ActivateTree(Entity& root);
  void DeactivateTree(Entity& root);
  void ActivateBehaviour(Behaviour& behaviour);
  void EnableBehaviour(Behaviour& behaviour);
  void DisableBehaviour(Behaviour& behaviour);
  void OnComponentAdded(Entity& entity, Component& component);
  void DestroyEntity(Entity& entity);
  void DestroyComponent(Component& component);
  bool KeepForDependents(Component& component);
  void RemoveFromLists(Behaviour& behaviour);
  void MoveTreeToScene(Entity& root, Scene& scene);

  // Frame stages
  void RunFixedSteps();
  void RunPendingStarts();
  template <typename Hook>
  void WalkActive(std::uint8_t hookBit, Hook hook, const char* hookName);
  void AppendActive(Behaviour& behaviour);
  void CompactActive();
  void RunDestructions();
  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);

  TimeState m_Time;
  bool m_WallClock = false;
  double m_WallClockStart = 0.0;
  double m_FixedAccumulator = 0.0;

  std::vector<std::unique_ptr<Scene>> m_Scenes;
  Scene* m_ActiveScene = nullptr;
  Scene* m_PersistentScene = nullptr;

  std::vector<std::unique_ptr<Entity>> m_Entities;
  std::unordered_map<const Entity*, std::size_t> m_EntityIndex;

  // Started and enabled behaviours, in enable order, with the frame hooks their types have (see
  // frame_hooks.h). A removed one leaves a hole (null)
  // that the walks skip; holes are squeezed out once they are a quarter of the list, so removing
  // costs O(1) on average however long the list is.
  struct ActiveEntry {
    Behaviour* behaviour;
    std::uint8_t hooks;
  };
  std::vector<ActiveEntry> m_Active;
  std::size_t m_ActiveHoles = 0;
  int m_WalkDepth = 0;
  // Enabled behaviours waiting for their Start, in enable order; a removed one leaves a null entry.
  std::vector<Behaviour*> m_PendingStart;

  std::vector<ObjectHandle> m_DestroyQueue;
  int m_LifecycleDepth = 0;
  std::vector<std::unique_ptr<Component>> m_DestroyedComponents;  // torn down, freed with the scope
  std::vector<std::unique_ptr<Entity>> m_DestroyedEntities;
  std::vector<Transform*> m_WalkPending;  // the entities still to visit of every tree walk in progress

  std::vector<std::unique_ptr<EngineSystem>> m_Systems;
  std::unordered_map<std::type_index, EngineSystem*> m_SystemIndex;

  RoutineScheduler m_Routines;
};

// Runs `call` and logs (instead of propagating) what it throws: the engine's dispatch points use it so
// one faulty behaviour cannot stop the frame.
void DispatchGuarded(const Object* target, const char* what, const std::function<void()>& call);

}  // namespace host
