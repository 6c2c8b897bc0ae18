#pragma once
// Behaviour: a component with an enabled flag and lifecycle hooks that the engine calls.
//
// Lifecycle (the one place it is written down):
//  - Awake runs once, when the entity is first active in the hierarchy of a live scene (at
//    instantiation or scene load if active, else at its first activation); then OnEnable if the
//    behaviour is enabled. Awake runs whether or not the behaviour is enabled.
//  - All Awake/OnEnable calls of one instantiation or scene load run, object by object in hierarchy
//    order (depth first, components in order), before any Start.
//  - Start runs once, before the behaviour's first Update, in the frame's start phase. One enabled
//    during that phase (created or enabled by another's Start) starts in the same phase; one
//    disabled or deactivated before its Start ran gets it in the first start phase after it is
//    enabled again.
//  - OnDisable runs when the behaviour is disabled or its entity leaves the active hierarchy;
//    OnDestroy on destruction if Awake ran (after OnDisable).
//  - Routines stop when the behaviour is destroyed or its entity is deactivated; disabling the
//    behaviour alone does not stop them.
// A derived behaviour that overrides a hook calls the base hook first; every base hook may be called.
// The frame walks skip the frame hooks (FixedUpdate, Update, LateUpdate) a behaviour's type does not
// have, as decided at compile time (frame_hooks.h), so a behaviour costs them nothing for those.
// Exceptions thrown by a hook are caught where the engine dispatches it and logged as errors; the
// frame goes on.

#include <cstdint>
#include <functional>

#include "host/core/component.h"
#include "host/core/frame_hooks.h"
#include "host/core/routine.h"

namespace host {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  Behaviour() { m_IsBehaviour = true; }

  bool enabled() const { return m_Enabled; }
  void set_enabled(bool enabled);
  // Enabled, awake and on an entity that is active in the hierarchy of a live scene.
  bool isActiveAndEnabled() const { return m_OnEnableCalled; }

  // Hooks, in the order the engine may call them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}

  // Routines run on this behaviour: they start at once (up to their first wait) and stop with it.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls `call` after `delay` seconds of game time, unless this behaviour is destroyed first.
  void Invoke(float delay, std::function<void()> call);
  void CancelInvoke();

 private:
  friend class Engine;
  friend void SetFrameHooks(Behaviour& behaviour, std::uint8_t hooks);

  std::uint8_t m_FrameHooks = k_AllFrameHooks;  // the FrameHook bits the walks call
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_Started = false;
  bool m_OnEnableCalled = false;
  bool m_DestroyCalled = false;
  // Position in the engine's lists (-1 when absent).
  int m_ActiveIndex = -1;
  int m_PendingStartIndex = -1;
};

// The component as a behaviour, or null: a flag test where the frame's paths (activation, contact
// callbacks) ask it of every component, instead of a dynamic_cast.
inline Behaviour* AsBehaviour(Component* component) {
  return component != nullptr && component->isBehaviour() ? static_cast<Behaviour*>(component) : nullptr;
}

}  // namespace host
