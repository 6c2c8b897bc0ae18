#include "host/core/engine.h"

#include <algorithm>
#include <chrono>

#include "host/core/errors.h"
#include "host/core/log.h"
#include "host/core/prefetch.h"

namespace host {
namespace {

Engine* g_Current = nullptr;

// How many entries ahead a frame walk asks for the next behaviours' memory.
constexpr std::size_t k_PrefetchAhead = 8;

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Pre-order walk of an entity tree; `visit` returns false to skip an entity's subtree.
// Children may change while we walk: an entity's children are taken when it is visited. The
// entities still to visit wait on one stack that the engine keeps for all its walks (a hook that
// activates another tree nests a walk on top of this one), so walking allocates nothing once the
// stack has grown. The stack belongs to the engine, not to the thread or the process, so an engine
// destroyed late (one of static lifetime, after thread-local storage is gone) still has it.
template <typename Visit>
void WalkTree(std::vector<Transform*>& pending, Entity& root, Visit&& visit) {
  const std::size_t base = pending.size();
  struct Unwind {
    std::vector<Transform*>& pending;
    std::size_t base;
    ~Unwind() { pending.resize(base); }
  } unwind{pending, base};
  pending.push_back(&root.transform());
  while (pending.size() > base) {
    Transform* current = pending.back();
    pending.pop_back();
    if (!visit(current->entity())) continue;
    const std::vector<Transform*>& children = current->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(*child);
  }
}

template <typename Visit>
void ForEachBehaviour(Entity& entity, Visit&& visit) {
  // By index: components added during the walk are handled by AddComponent itself. One destroyed by
  // a hook shifts those after it, so the walk then starts over; a second visit does nothing, as
  // every step a walk takes checks its flag first (Awake, OnEnable, OnDisable, OnDestroy run once).
  const std::vector<std::unique_ptr<Component>>& components = entity.components();
  for (std::size_t i = 0; i < components.size() && entity.IsAlive(); ++i) {
    Component* component = components[i].get();
    Behaviour* behaviour = AsBehaviour(component);
    if (behaviour == nullptr) continue;
    visit(*behaviour);
    if (i >= components.size() || components[i].get() != component) i = static_cast<std::size_t>(-1);
  }
}

// Runs one hook or callback; what it throws is logged and the frame goes on. The engine's own hooks
// call it directly (no std::function per call); DispatchGuarded is the same for other dispatch points.
template <typename Call>
void Guarded(const Object* target, const char* what, Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error("Exception in {} of {}: {}", what, target ? target->ToString() : std::string("?"), error.what());
  } catch (...) {
    Log::Error("Unknown exception in {} of {}", what, target ? target->ToString() : std::string("?"));
  }
}

}  // namespace

void DispatchGuarded(const Object* target, const char* what, const std::function<void()>& call) {
  Guarded(target, what, call);
}

// The newest engine becomes the current one. The persistent scene is a second scene that
// ReplaceActiveScene leaves alone.
Engine::Engine() : m_Routines(m_Time) {
  g_Current = this;
  m_Scenes.push_back(std::make_unique<Scene>("Untitled"));
  m_ActiveScene = m_Scenes.back().get();
  m_Scenes.push_back(std::make_unique<Scene>(k_PersistentSceneName, true));
  m_PersistentScene = m_Scenes.back().get();
  m_WallClockStart = SteadySeconds();
}

Engine::~Engine() {
  // Tear down like a scene unload: every entity gets OnDisable/OnDestroy, then systems go.
  {
    LifecycleScope scope(*this);
    std::vector<Entity*> roots;
    for (const auto& scene : m_Scenes)
      for (Entity* root : scene->roots()) roots.push_back(root);
    for (Entity* root : roots)
      if (root->IsAlive()) DestroyEntity(*root);
  }
  m_Systems.clear();
  m_SystemIndex.clear();
  if (g_Current == this) g_Current = nullptr;
}

Engine* Engine::Current() { return g_Current; }

void Engine::UseWallClock(bool wallClock) {
  m_WallClock = wallClock;
  // Moves the start back by the time already counted, so the clock goes on without a jump: with 12
  // s elapsed, the next reading is 12 s plus what passed since.
  m_WallClockStart = SteadySeconds() - m_Time.realtimeSinceStartup;
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  system->m_Engine = this;
  m_SystemIndex[type] = system.get();
  m_Systems.push_back(std::move(system));
}

// ---------------------------------------------------------------------------------------------
// Frame

void Engine::Step(float deltaTime, const std::function<void()>& render) {
  LifecycleScope scope(*this);
  if (deltaTime < 0.0f) deltaTime = 0.0f;
  TimeState& t = m_Time;
  ++t.frameCount;
  t.unscaledDeltaTime = deltaTime;
  t.deltaTime = deltaTime * t.timeScale;
  t.unscaledTime += deltaTime;
  t.time += t.deltaTime;
  t.realtimeSinceStartup = m_WallClock ? SteadySeconds() - m_WallClockStart : t.realtimeSinceStartup + deltaTime;

  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->BeginFrame();
  RunFixedSteps();
  RunPendingStarts();
  WalkActive(k_UpdateHook, [](Behaviour& b) { b.Update(); }, "Update");
  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->Update(t.deltaTime);
  m_Routines.Tick(RoutineScheduler::Stage::AfterUpdate);
  m_Routines.RunDelayedCalls();
  WalkActive(k_LateUpdateHook, [](Behaviour& b) { b.LateUpdate(); }, "LateUpdate");
  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->LateUpdate(t.deltaTime);
  if (render) render();
  m_Routines.Tick(RoutineScheduler::Stage::EndOfFrame);
  RunDestructions();
  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->EndFrame();
  RunDestructions();
}

void Engine::StepFrames(int frames, float deltaTime) {
  for (int i = 0; i < frames; ++i) Step(deltaTime);
}

// Counts unscaled time, so it also ends while timeScale is 0. `deltaTime` must be above zero to
// make progress; the small margin keeps rounding from adding an extra frame.
void Engine::StepSeconds(float seconds, float deltaTime) {
  const double end = m_Time.unscaledTime + seconds - 1e-6;
  while (m_Time.unscaledTime < end) Step(deltaTime);
}

void Engine::RunFixedSteps() {
  TimeState& t = m_Time;
  m_FixedAccumulator += t.deltaTime;
  // Tolerate float drift so 50 frames of 0.02 s make exactly 50 fixed steps.
  while (m_FixedAccumulator + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0.0f) {
    m_FixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    WalkActive(k_FixedUpdateHook, [](Behaviour& b) { b.FixedUpdate(); }, "FixedUpdate");
    for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->FixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
  }
  if (m_FixedAccumulator < 0.0) m_FixedAccumulator = 0.0;
}

void Engine::RunPendingStarts() {
  // Walked in place, by index, so that every behaviour's m_PendingStartIndex names its own entry
  // throughout: a Start that disables or destroys one still waiting clears that entry (it starts when
  // next enabled), and behaviours enabled by a Start join the end of this walk, so they start before
  // their first Update like the rest. The list keeps its storage from frame to frame.
  for (std::size_t i = 0; i < m_PendingStart.size(); ++i) {
    Behaviour* behaviour = m_PendingStart[i];  // indexed afresh: a Start may grow the list
    if (behaviour == nullptr) continue;
    m_PendingStart[i] = nullptr;
    behaviour->m_PendingStartIndex = -1;
    if (!behaviour->m_OnEnableCalled || behaviour->m_Started) continue;
    behaviour->m_Started = true;
    AppendActive(*behaviour);
    Guarded(behaviour, "Start", [&] { behaviour->Start(); });
  }
  m_PendingStart.clear();
}

template <typename Hook>
void Engine::WalkActive(std::uint8_t hookBit, Hook hook, const char* hookName) {
  ++m_WalkDepth;
  const std::size_t count = m_Active.size();  // behaviours started during the walk wait for the next one
  for (std::size_t i = 0; i < count; ++i) {
    // The behaviours are scattered over the heap: ask for the ones a few entries on while this one runs.
    if (i + k_PrefetchAhead < count && (m_Active[i + k_PrefetchAhead].hooks & hookBit) != 0)
      PrefetchRange(m_Active[i + k_PrefetchAhead].behaviour, 128);
    // Indexed afresh each time: a hook may enable behaviours, which grows the list.
    if ((m_Active[i].hooks & hookBit) == 0) continue;  // holes have no hooks
    Behaviour* behaviour = m_Active[i].behaviour;
    Guarded(behaviour, hookName, [&] { hook(*behaviour); });
  }
  --m_WalkDepth;
  CompactActive();
}

void Engine::AppendActive(Behaviour& behaviour) {
  behaviour.m_ActiveIndex = static_cast<int>(m_Active.size());
  m_Active.push_back({&behaviour, behaviour.m_FrameHooks});
}

void Engine::CompactActive() {
  // Waits until at least a quarter of the entries are holes, so small gaps cost no pass: 2 holes
  // in 12 entries stay (8 < 12), 3 trigger it.
  if (m_WalkDepth > 0 || m_ActiveHoles == 0 || m_ActiveHoles * 4 < m_Active.size()) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < m_Active.size(); ++i) {
    const ActiveEntry entry = m_Active[i];
    if (entry.behaviour == nullptr) continue;
    // Survivors slide down in order, and their stored index must follow, since RemoveFromLists and
    // DropFrameHook write through it.
    if (out != i) {
      entry.behaviour->m_ActiveIndex = static_cast<int>(out);
      m_Active[out] = entry;
    }
    ++out;
  }
  m_Active.resize(out);
  m_ActiveHoles = 0;
}

void Engine::RunDestructions() {
  while (!m_DestroyQueue.empty()) {
    std::vector<ObjectHandle> queue;
    queue.swap(m_DestroyQueue);
    // Handles, not pointers: an object queued together with its parent may be gone by its turn,
    // and then resolves to null.
    for (ObjectHandle handle : queue)
      if (Object* object = Object::Resolve(handle)) DestroyNow(*object);
  }
}

// ---------------------------------------------------------------------------------------------
// Scenes and entities

Scene& Engine::ReplaceActiveScene(std::string name) {
  Scene* old = m_ActiveScene;
  {
    LifecycleScope scope(*this);
    const std::vector<Entity*> roots = old->roots();
    for (Entity* root : roots)
      if (root->IsAlive()) DestroyEntity(*root);
  }
  for (std::size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i]->OnSceneUnloaded();
  auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [old](const auto& s) { return s.get() == old; });
  m_Scenes.erase(it);
  m_Scenes.insert(m_Scenes.begin(), std::make_unique<Scene>(std::move(name)));
  m_ActiveScene = m_Scenes.front().get();
  return *m_ActiveScene;
}

Entity& Engine::CreateEntity(std::string name, Transform* parent) {
  std::vector<std::unique_ptr<Entity>> one;
  one.push_back(std::make_unique<Entity>(std::move(name)));
  Entity* entity = one.back().get();
  Entity* roots[] = {entity};
  Adopt(std::move(one), roots, parent ? *parent->entity().scene() : *m_ActiveScene, parent);
  return *entity;
}

void Engine::Adopt(std::vector<std::unique_ptr<Entity>> entities, std::span<Entity* const> roots, Scene& scene,
                   Transform* parent) {
  LifecycleScope scope(*this);
  for (auto& owned : entities) {
    Entity* entity = owned.get();
    entity->m_Engine = this;
    entity->m_Scene = &scene;
    m_EntityIndex[entity] = m_Entities.size();
    m_Entities.push_back(std::move(owned));
  }
  for (Entity* root : roots) {
    if (parent) {
      root->transform().m_Parent = parent;
      parent->m_Children.push_back(&root->transform());
      root->transform().MarkDirty();
    } else {
      scene.AddRoot(*root);
    }
  }
  for (Entity* root : roots)
    if (root->IsAlive() && root->isLive() && root->activeInHierarchy()) ActivateTree(*root);
}

void Engine::MoveTreeToScene(Entity& root, Scene& scene) {
  WalkTree(m_WalkPending, root, [&](Entity& e) {
    e.m_Scene = &scene;
    return true;
  });
}

void Engine::MarkSurviveSceneLoads(Entity& entity) {
  Entity& root = entity.transform().root().entity();
  WalkTree(m_WalkPending, root, [](Entity& e) {
    e.m_SurvivesSceneLoads = true;
    return true;
  });
  if (root.m_Scene == m_PersistentScene || !root.isLive()) return;
  root.m_Scene->RemoveRoot(root);
  MoveTreeToScene(root, *m_PersistentScene);
  m_PersistentScene->AddRoot(root);
}

Entity* Engine::Find(std::string_view path) const {
  if (Entity* found = m_ActiveScene->Find(path)) return found;
  return m_PersistentScene->Find(path);
}

// The object stays alive until RunDestructions; the flag keeps a repeated request out of the
// queue.
void Engine::ScheduleDestroy(Object& object) {
  if (object.m_DestroyScheduled) return;
  object.m_DestroyScheduled = true;
  m_DestroyQueue.push_back(object.handle());
}

void Engine::DestroyNow(Object& object) {
  if (!object.IsAlive()) return;
  if (auto* entity = dynamic_cast<Entity*>(&object)) {
    DestroyEntity(*entity);
  } else if (auto* transform = dynamic_cast<Transform*>(&object)) {
    Log::Error("Destroying the Transform of {} is not allowed; destroy the entity instead",
               transform->entity().name());
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    if (!KeepForDependents(*component)) DestroyComponent(*component);
  } else {
    object.Invalidate();  // data assets: their store frees them; refs go null now
  }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::FreeDestroyed() {
  // Components before entities: a component's destructor may still look at its entity. Nothing
  // destroyed is reachable any more, so their destructors cannot add to these lists.
  m_DestroyedComponents.clear();
  m_DestroyedEntities.clear();
}

void Engine::ActivateTree(Entity& root) {
  LifecycleScope scope(*this);
  WalkTree(m_WalkPending, root, [&](Entity& entity) {
    if (!entity.IsAlive() || !entity.isLive() || !entity.activeInHierarchy()) return false;
    ForEachBehaviour(entity, [&](Behaviour& behaviour) {
      if (entity.activeInHierarchy()) ActivateBehaviour(behaviour);
    });
    return true;
  });
}

void Engine::ActivateBehaviour(Behaviour& behaviour) {
  if (behaviour.m_DestroyCalled || !behaviour.IsAlive()) return;
  LifecycleScope scope(*this);
  if (!behaviour.m_Awoken) {
    behaviour.m_Awoken = true;
    Guarded(&behaviour, "Awake", [&] { behaviour.Awake(); });
  }
  if (behaviour.m_Enabled && !behaviour.m_OnEnableCalled && behaviour.entity().activeInHierarchy() &&
      behaviour.IsAlive() && !behaviour.m_DestroyCalled)
    EnableBehaviour(behaviour);
}

void Engine::EnableBehaviour(Behaviour& behaviour) {
  if (behaviour.m_OnEnableCalled) return;
  behaviour.m_OnEnableCalled = true;
  if (!behaviour.m_Started) {
    if (behaviour.m_PendingStartIndex < 0) {
      behaviour.m_PendingStartIndex = static_cast<int>(m_PendingStart.size());
      m_PendingStart.push_back(&behaviour);
    }
  } else {
    AppendActive(behaviour);
  }
  Guarded(&behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
}

void Engine::DisableBehaviour(Behaviour& behaviour) {
  if (!behaviour.m_OnEnableCalled) return;
  behaviour.m_OnEnableCalled = false;
  RemoveFromLists(behaviour);
  Guarded(&behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void Engine::RemoveFromLists(Behaviour& behaviour) {
  if (behaviour.m_ActiveIndex >= 0) {
    // A hole instead of an erase: other behaviours' indexes stay right, and a running walk skips
    // the entry because it has no hooks.
    m_Active[static_cast<std::size_t>(behaviour.m_ActiveIndex)] = {nullptr, 0};
    behaviour.m_ActiveIndex = -1;
    ++m_ActiveHoles;
  }
  if (behaviour.m_PendingStartIndex >= 0) {
    m_PendingStart[static_cast<std::size_t>(behaviour.m_PendingStartIndex)] = nullptr;
    behaviour.m_PendingStartIndex = -1;
  }
}

void Engine::DeactivateTree(Entity& root) {
  LifecycleScope scope(*this);
  WalkTree(m_WalkPending, root, [&](Entity& entity) {
    if (!entity.IsAlive()) return false;
    ForEachBehaviour(entity, [&](Behaviour& behaviour) {
      DisableBehaviour(behaviour);
      m_Routines.StopAll(behaviour);
    });
    return true;
  });
}

void Engine::OnComponentAdded(Entity& entity, Component& component) {
  Behaviour* behaviour = AsBehaviour(&component);
  if (behaviour && entity.activeInHierarchy()) ActivateBehaviour(*behaviour);
}

void Engine::DestroyEntity(Entity& entity) {
  if (!entity.IsAlive()) return;
  LifecycleScope scope(*this);
  if (entity.isLive() && entity.activeInHierarchy()) DeactivateTree(entity);

  std::vector<Entity*> tree;
  WalkTree(m_WalkPending, entity, [&](Entity& e) {
    tree.push_back(&e);
    return true;
  });
  for (Entity* e : tree) {
    ForEachBehaviour(*e, [&](Behaviour& behaviour) {
      DisableBehaviour(behaviour);  // still enabled when a walk deactivating its tree had not reached it
      RemoveFromLists(behaviour);
      m_Routines.StopAll(behaviour);
      m_Routines.CancelInvoke(behaviour);
      if (behaviour.m_Awoken && !behaviour.m_DestroyCalled) {
        behaviour.m_DestroyCalled = true;
        Guarded(&behaviour, "OnDestroy", [&] { behaviour.OnDestroy(); });
      }
    });
  }

  // Detach the tree from its parent or scene, then make every handle into it miss.
  Transform& transform = entity.transform();
  if (transform.m_Parent) std::erase(transform.m_Parent->m_Children, &transform);
  else if (entity.m_Scene) entity.m_Scene->RemoveRoot(entity);
  transform.m_Parent = nullptr;
  for (Entity* e : tree) {
    for (const auto& component : e->components()) component->Invalidate();
    e->Invalidate();
  }
  // Free them. Every handle into the tree already misses and each entity's child list is emptied
  // before it goes, so an entity's destruction touches only its own components: any order is safe.
  for (Entity* e : tree) {
    auto it = m_EntityIndex.find(e);
    if (it == m_EntityIndex.end()) continue;  // not engine-owned (never happens for live trees)
    const std::size_t index = it->second;
    m_EntityIndex.erase(it);
    std::unique_ptr<Entity> owned = std::move(m_Entities[index]);
    if (index + 1 != m_Entities.size()) {
      m_Entities[index] = std::move(m_Entities.back());
      m_EntityIndex[m_Entities[index].get()] = index;
    }
    m_Entities.pop_back();
    owned->m_Transform->m_Children.clear();
    m_DestroyedEntities.push_back(std::move(owned));
  }
}

// A component that live parts of its entity still need stays. When they are all on their way out
// too (destroyed in the same frame, named after it), it waits in the queue until they are gone.
bool Engine::KeepForDependents(Component& component) {
  std::vector<const Component*> dependents;
  component.GetDependents(dependents);
  std::erase_if(dependents, [&](const Component* c) { return c == &component || !c->IsAlive(); });
  if (dependents.empty()) return false;
  const bool dependentsGoing =
      std::all_of(dependents.begin(), dependents.end(), [](const Component* c) { return c->IsDestroyScheduled(); });
  if (component.IsDestroyScheduled() && dependentsGoing) {
    m_DestroyQueue.push_back(component.handle());
    return true;
  }
  component.m_DestroyScheduled = false;  // refused: a later Destroy is heard again
  std::string names;
  for (const Component* dependent : dependents) names += (names.empty() ? "" : ", ") + dependent->typeName();
  const bool one = dependents.size() == 1;
  Log::Error("Destroying the {} of {} is not allowed while its {} {} it; destroy {} first, or the entity",
             component.typeName(), component.entity().name(), names, one ? "needs" : "need", one ? "that" : "those");
  return true;
}

void Engine::DestroyComponent(Component& component) {
  LifecycleScope scope(*this);
  Entity& entity = component.entity();
  if (Behaviour* behaviour = AsBehaviour(&component)) {
    DisableBehaviour(*behaviour);
    RemoveFromLists(*behaviour);
    m_Routines.StopAll(*behaviour);
    m_Routines.CancelInvoke(*behaviour);
    if (behaviour->m_Awoken && !behaviour->m_DestroyCalled) {
      behaviour->m_DestroyCalled = true;
      Guarded(behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
    }
  }
  component.Invalidate();
  auto& components = entity.m_Components;
  auto it = std::find_if(components.begin(), components.end(), [&](const auto& owned) { return owned.get() == &component; });
  if (it == components.end()) return;
  m_DestroyedComponents.push_back(std::move(*it));
  components.erase(it);
}

}  // namespace host
