#pragma once
// The interfaces a behaviour implements to receive pointer and selection events from the event
// system (alongside host::Behaviour: `class BuyButton : public host::Behaviour, public host::IPointerClickHandler`).
// An event goes to the first entity, from the one hit up through its ancestors, that has an
// enabled behaviour implementing the interface; every such behaviour on that entity receives it.

#include "host/ui/events/pointer_event_data.h"

namespace host {

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
// A press and a release on the same handler, without a drag in between.
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Sent at the press to the entity that would be dragged; may switch off the drag threshold.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
// Every frame the pointer moves while dragging.
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// Sent to the entity under the pointer when a drag ends over it.
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect(PointerEventData* eventData) = 0;  // null when selected from code
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect(PointerEventData* eventData) = 0;
};
// The submit key (return) while selected.
class ISubmitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSubmit() = 0;
};
// An arrow key while selected (repeating while held): selectables move the selection on.
class IMoveHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnMove(AxisEventData& eventData) = 0;
};

}  // namespace host
