#pragma once
// EventSystem: routes pointer input to the interface. Put one on an entity of the scene, with a
// PointerInputModule next to it (the module reads the mouse and touches and sends the events).
// The first enabled event system of the engine is `current()`.
//
// Each frame, right after input is read (before the fixed steps and every Update), the module
// hit-tests the pointers against the interface as last drawn (updated at once when widgets were
// enabled or disabled since) and sends enter / exit / down / up / click / drag / scroll events,
// so game code in Update already sees this frame's clicks and IsPointerOverGameObject answers.
//
// "Over the interface" means over any raycast target graphic: buttons, images and texts alike,
// interactable or not; a canvas group that does not block raycasts lets the pointer through.

#include <vector>

#include <glm/glm.hpp>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/ui/events/pointer_event_data.h"

namespace host {

class PointerInputModule;
class TypeRegistry;

class EventSystem final : public Behaviour {
 public:
  static void Register(TypeRegistry& registry);
  // The event system of the current engine, or null.
  static EventSystem* current();

  Ref<Entity> firstSelectedGameObject;
  int pixelDragThreshold = 10;       // screen pixels a pointer moves before a drag begins
  bool sendNavigationEvents = true;  // arrow keys move the selection, the return key submits it

  Entity* currentSelectedGameObject() const { return m_Selected.Get(); }
  // Deselects the old object and selects the new one (each told through its handlers).
  void SetSelectedGameObject(Entity* selected, PointerEventData* eventData = nullptr);
  bool alreadySelecting() const { return m_Selecting; }

  // The module on this entity, or null (then no pointer events are sent).
  PointerInputModule* currentInputModule() const;
  // Whether the pointer with this id (−1 mouse, −1 − button, finger id) is over the interface.
  // False without an input module.
  bool IsPointerOverGameObject(int pointerId = PointerEventData::k_MouseLeftId) const;
  // Every raycast target under a screen point, topmost first (returns the count).
  int RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  Ref<Entity> m_Selected;
  bool m_Selecting = false;
};

}  // namespace host
