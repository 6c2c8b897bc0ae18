#pragma once
// PointerInputModule: turns the mouse and touches of the InputSystem into pointer events for the
// EventSystem on the same entity. While fingers touch the screen they are processed (one pointer
// per finger id) and the mouse is not; otherwise the mouse (pointer ids −1, −2, −3 for its left,
// right and middle buttons) when a mouse is present.
//
// Per pointer and frame: hit-test → exit / enter along the entities under the pointer → press
// (down to the nearest down- or click-handler up the hierarchy, selection, potential drag) →
// drag begin once moved past the event system's threshold (the pressed object is released
// without a click) → drag → release (up, click when released over the pressed handler without
// a drag, drop, drag end). The wheel scrolls the nearest scroll handler under the mouse.
//
// Keys (when the event system sends navigation events): an arrow key sends a move to the selected
// object, again after 0.4 s while held and then every 0.1 s (unscaled time); with nothing selected
// it selects the event system's firstSelectedGameObject. Return submits the selected object.

#include <array>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "host/input/key_code.h"
#include "host/ui/events/pointer_event_data.h"

namespace host {

class EventSystem;
class TypeRegistry;

class PointerInputModule final : public Behaviour {
 public:
  static void Register(TypeRegistry& registry);

  // Runs one frame of pointer processing (the UI system calls it at the start of every frame).
  void Process();

  bool IsPointerOverGameObject(int pointerId) const;
  // The record of a pointer, or null when that pointer is not tracked now.
  const PointerEventData* GetPointerData(int pointerId) const;

 private:
  struct Pointer {
    PointerEventData data;
    bool active = false;
    bool seen = false;                 // touches: reported this frame
    std::vector<Ref<Entity>> hovered;  // the entities that received enter, target first
    Ref<Entity> lastPress;             // for double clicks
  };
  EventSystem* eventSystem() const;
  Pointer& MousePointer(int button) { return m_Mouse[static_cast<std::size_t>(button)]; }
  Pointer& TouchPointer(int fingerId);
  void ProcessMouse();
  void ProcessTouches();
  void UpdateHover(PointerEventData& data, Entity* hit);
  void Press(PointerEventData& data);
  void Release(PointerEventData& data);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void Raycast(PointerEventData& data);
  void ProcessSubmit();
  void ProcessMove();

  std::array<Pointer, 3> m_Mouse{};
  std::vector<Pointer> m_Touches;  // by finger; inactive records are reused
  std::vector<RaycastResult> m_Hits;
  std::vector<Entity*> m_ScratchChain;
  std::vector<Ref<Entity>> m_ScratchHovered;  // UpdateHover's copy of a pointer's hovered list
  KeyCode m_MoveKey = KeyCode::None;  // the arrow held for repeats
  float m_NextMoveTime = 0.0f;
};

}  // namespace host
