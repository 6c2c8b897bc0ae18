/*
 * Turns a behaviour on and off and forwards its routines and delayed calls to the scheduler of its
 * entity's engine. Without an engine, StartRoutine throws, while the other routine calls do
 * nothing.
 */
#include "host/core/behaviour.h"

#include "host/core/engine.h"
#include "host/core/errors.h"

namespace host {

// The engine copies these bits when it appends the behaviour to its active list, so a later change
// waits until it is appended again.
void SetFrameHooks(Behaviour& behaviour, std::uint8_t hooks) { behaviour.m_FrameHooks = hooks & k_AllFrameHooks; }

void Behaviour::set_enabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  Entity& owner = entity();
  // Before Awake only the flag changes, and ActivateBehaviour reads it later. As m_Awoken is set
  // before Awake runs, enabling inside Awake reaches the engine at once.
  if (!owner.isLive() || !owner.activeInHierarchy() || !m_Awoken || m_DestroyCalled) return;
  if (enabled) owner.engine()->EnableBehaviour(*this);
  else owner.engine()->DisableBehaviour(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  Engine* engine = entity().engine();
  if (engine == nullptr || !entity().activeInHierarchy())
    throw InvalidOperationError("Routine couldn't be started because the entity '" + entity().name() +
                                "' is inactive");
  return engine->routines().Start(std::move(routine), *this);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (Engine* engine = entity().engine()) engine->routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (Engine* engine = entity().engine()) engine->routines().StopAll(*this);
}

void Behaviour::Invoke(float delay, std::function<void()> call) {
  if (Engine* engine = entity().engine()) engine->routines().Invoke(delay, std::move(call), *this);
}

void Behaviour::CancelInvoke() {
  if (Engine* engine = entity().engine()) engine->routines().CancelInvoke(*this);
}

}  // namespace host
