/*
 * Holds the current selection and tells the old and new objects when it changes. Pointer queries
 * are passed on: hit tests to the engine's UiSystem, and hover checks to the input module on the
 * same entity. Enabling and disabling add and remove this object in UiSystem, through which
 * current() finds it.
 */
#include "host/ui/events/event_system.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/ui/events/event_handlers.h"
#include "host/ui/events/execute_events.h"
#include "host/ui/events/pointer_input_module.h"
#include "host/ui/ui_system.h"

namespace host {

void EventSystem::Register(TypeRegistry& registry) {
  registry.Type<EventSystem>("EventSystem")
      .Base<Behaviour>()
      .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
      .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
      .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
}

EventSystem* EventSystem::current() {
  UiSystem* ui = UiSystem::Find();
  return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::SetSelectedGameObject(Entity* selected, PointerEventData* eventData) {
  // Refuses calls made from inside OnSelect or OnDeselect handlers, which would otherwise nest one
  // selection change within another.
  if (m_Selecting) {
    Log::Error("Attempting to select {} while already selecting an object.", selected ? selected->name() : "nothing");
    return;
  }
  // Selecting the same object again sends no events.
  if (selected == m_Selected.Get()) return;
  m_Selecting = true;
  Entity* old = m_Selected.Get();
  // Stored before the handlers run, so even OnDeselect already sees the new selection. Either
  // object may be null, as Execute ignores a null target; passing null therefore just clears the
  // selection.
  m_Selected = selected;
  ExecuteEvents::Execute<IDeselectHandler>(old, "OnDeselect", [&](IDeselectHandler& h) { h.OnDeselect(eventData); });
  ExecuteEvents::Execute<ISelectHandler>(selected, "OnSelect", [&](ISelectHandler& h) { h.OnSelect(eventData); });
  m_Selecting = false;
}

PointerInputModule* EventSystem::currentInputModule() const { return GetComponent<PointerInputModule>(); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerInputModule* module = currentInputModule();
  return module && module->isActiveAndEnabled() && module->IsPointerOverGameObject(pointerId);
}

int EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const {
  UiSystem* ui = entity().engine() ? entity().engine()->GetSystem<UiSystem>() : nullptr;
  if (!ui) {
    // Empties the caller's vector so that hits from an earlier call are not mistaken for new ones.
    results.clear();
    return 0;
  }
  return ui->RaycastAll(screenPoint, results);
}

void EventSystem::Awake() {
  if (Engine* engine = entity().engine()) UiSystem::Of(*engine);
}

void EventSystem::OnEnable() {
  if (Engine* engine = entity().engine()) UiSystem::Of(*engine).AddEventSystem(*this);
}

void EventSystem::OnDisable() {
  if (Engine* engine = entity().engine()) UiSystem::Of(*engine).RemoveEventSystem(*this);
}

void EventSystem::Start() {
  if (Entity* first = firstSelectedGameObject.Get()) SetSelectedGameObject(first);
}

}  // namespace host
