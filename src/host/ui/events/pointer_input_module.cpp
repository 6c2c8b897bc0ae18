/*
 * Turns the mouse, touch and key state of a frame into handler calls on entities. Process serves
 * the selection keys first, then touches if there are any, otherwise the mouse. A pointer's record
 * carries its state from step to step and from frame to frame: Raycast stores what is under it,
 * UpdateHover sends enter and exit, and Press, ProcessDrag and Release build on the press, drag
 * and hit fields stored before them. That order matters, because the later steps read those fields
 * instead of testing again.
 */
#include "host/ui/events/pointer_input_module.h"

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/engine.h"
#include "host/core/time.h"
#include "host/input/input_system.h"
#include "host/ui/events/event_handlers.h"
#include "host/ui/events/event_system.h"
#include "host/ui/events/execute_events.h"
#include "host/ui/ui_system.h"

namespace host {
namespace {

// Measured from press to press, with the limit itself excluded: presses at 1.0 and 1.25 s count as
// a double click, presses at 1.0 and 1.35 s do not.
constexpr float k_DoubleClickSeconds = 0.3f;
// With the interval below, an arrow key held from 0 s moves at about 0, 0.4, 0.5, 0.6 s and so on,
// as frames allow.
constexpr float k_MoveRepeatDelay = 0.4f;
constexpr float k_MoveRepeatInterval = 0.1f;

struct ArrowKey {
  KeyCode key;
  MoveDirection direction;
  glm::vec2 vector;
};
// When two arrows go down in the same frame, the earlier entry wins, so Up beats Left.
constexpr ArrowKey k_Arrows[] = {{KeyCode::UpArrow, MoveDirection::Up, {0.0f, 1.0f}},
                                 {KeyCode::DownArrow, MoveDirection::Down, {0.0f, -1.0f}},
                                 {KeyCode::LeftArrow, MoveDirection::Left, {-1.0f, 0.0f}},
                                 {KeyCode::RightArrow, MoveDirection::Right, {1.0f, 0.0f}}};

Entity* ParentOf(Entity* e) {
  Transform* parent = e->transform().parent();
  return parent ? &parent->entity() : nullptr;
}

}  // namespace

void PointerInputModule::Register(TypeRegistry& registry) {
  registry.Type<PointerInputModule>("PointerInputModule").Base<Behaviour>();
}

EventSystem* PointerInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

// Finds the active record of a finger, or prepares one by reusing an idle slot before growing the
// list. A prepared record is still inactive; ProcessTouches relies on that to recognise a new
// finger and activates it itself.
PointerInputModule::Pointer& PointerInputModule::TouchPointer(int fingerId) {
  for (Pointer& p : m_Touches)
    if (p.active && p.data.pointerId == fingerId) return p;
  for (Pointer& p : m_Touches)
    if (!p.active) {
      // Resets the whole slot so that the previous finger's hover chain and press do not leak into
      // the new one.
      p = Pointer{};
      p.data.pointerId = fingerId;
      return p;
    }
  m_Touches.push_back(Pointer{});
  m_Touches.back().data.pointerId = fingerId;
  return m_Touches.back();
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* data = GetPointerData(pointerId);
  return data && data->pointerEnter;
}

// Idle records yield null, so an id that is not in use reads the same as an unknown one.
const PointerEventData* PointerInputModule::GetPointerData(int pointerId) const {
  if (pointerId < 0) {
    // Maps ids to indices: −1 gives 0, −2 gives 1, −3 gives 2. An id beyond the last button is
    // caught by the size check below.
    const int button = -1 - pointerId;
    if (button >= static_cast<int>(m_Mouse.size()) || !m_Mouse[static_cast<std::size_t>(button)].active) return nullptr;
    return &m_Mouse[static_cast<std::size_t>(button)].data;
  }
  for (const Pointer& p : m_Touches)
    if (p.active && p.data.pointerId == pointerId) return &p.data;
  return nullptr;
}

// The Process* helpers dereference the engine without checking, so they depend on the early return
// here.
void PointerInputModule::Process() {
  EventSystem* events = eventSystem();
  Engine* engine = entity().engine();
  if (!events || !engine) return;
  const InputSystem& input = InputSystem::Of(*engine);
  // Moves come before submits: ProcessSubmit reads the selection afresh, so an arrow and return in
  // one frame submit the newly selected object.
  ProcessMove();
  ProcessSubmit();
  if (input.touchCount() > 0) {
    ProcessTouches();
    return;
  }
  // Fingers that vanished without an end (input reset) are let go.
  for (Pointer& p : m_Touches) {
    if (!p.active) continue;
    // Release comes before the hover is cleared, so the up event arrives before the exit.
    Release(p.data);
    UpdateHover(p.data, nullptr);
    p.active = false;
  }
  if (input.mousePresent()) ProcessMouse();
}

// Without an interface system the result is empty; the hit is then null and the steps that follow
// find no handler.
void PointerInputModule::Raycast(PointerEventData& data) {
  Engine* engine = entity().engine();
  UiSystem* ui = engine ? engine->GetSystem<UiSystem>() : nullptr;
  data.pointerCurrentRaycast = ui ? ui->Raycast(data.position) : RaycastResult{};
}

void PointerInputModule::ProcessMouse() {
  const InputSystem& input = InputSystem::Of(*entity().engine());
  const glm::vec2 position = input.mousePosition();
  Pointer& left = MousePointer(0);
  // Must be read before the loop activates the left record. On the first frame there is no
  // previous position, and a delta taken from the default one would look like a jump.
  const bool first = !left.active;
  for (int b = 0; b < static_cast<int>(m_Mouse.size()); ++b) {
    Pointer& p = MousePointer(b);
    p.active = true;
    p.data.pointerId = PointerEventData::k_MouseLeftId - b;
    p.data.button = static_cast<PointerButton>(b);
    // Uses the position of the previous frame, so it has to precede the assignment below.
    p.data.delta = first ? glm::vec2(0.0f) : position - p.data.position;
    p.data.position = position;
    // Only the left record carries the wheel, and the scroll event below is sent from it alone.
    p.data.scrollDelta = b == 0 ? input.mouseScrollDelta() : glm::vec2(0.0f);
  }
  Raycast(left.data);
  // The cursor's hover chain is kept on the left record only. The other buttons copy the outcome
  // afterwards, so enter and exit are sent once per cursor and not once per button.
  UpdateHover(left.data, left.data.pointerCurrentRaycast.entity.Get());
  for (int b = 1; b < static_cast<int>(m_Mouse.size()); ++b) {
    MousePointer(b).data.pointerCurrentRaycast = left.data.pointerCurrentRaycast;
    MousePointer(b).data.pointerEnter = left.data.pointerEnter;
  }

  for (int b = 0; b < static_cast<int>(m_Mouse.size()); ++b) {
    PointerEventData& data = MousePointer(b).data;
    // A button that goes down and up within one frame gets Press and then Release, so a quick
    // click is not lost. On a later release frame ProcessDrag runs first, so the final movement
    // can still turn the press into a drag.
    if (input.GetMouseButtonDown(b)) Press(data);
    else if (input.GetMouseButton(b) || input.GetMouseButtonUp(b)) ProcessDrag(data);
    if (input.GetMouseButtonUp(b)) Release(data);
  }

  if (left.data.IsScrolling()) {
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(left.data.pointerCurrentRaycast.entity.Get(), "OnScroll",
                                                    [&](IScrollHandler& h) { h.OnScroll(left.data); });
  }
}

void PointerInputModule::ProcessTouches() {
  const InputSystem& input = InputSystem::Of(*entity().engine());
  for (Pointer& p : m_Touches) p.seen = false;
  for (const Touch& touch : input.touches()) {
    Pointer& p = TouchPointer(touch.fingerId);
    PointerEventData& data = p.data;
    // A finger without an active record counts as new whatever its phase, so a touch first noticed
    // in mid-gesture still gets its press.
    const bool began = touch.phase == TouchPhase::Began || !p.active;
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    p.seen = true;
    data.button = PointerButton::Left;
    data.scrollDelta = glm::vec2(0.0f);
    data.delta = began ? glm::vec2(0.0f) : touch.position - data.position;
    data.position = touch.position;
    Raycast(data);
    if (began) {
      // Set before any handler runs, so that GetPointerData finds this finger from inside the
      // calls.
      p.active = true;
      UpdateHover(data, data.pointerCurrentRaycast.entity.Get());
      Press(data);
    } else {
      UpdateHover(data, data.pointerCurrentRaycast.entity.Get());
      ProcessDrag(data);
    }
    // Tested apart from the start, so a touch that is new and already ended in this frame gets
    // both press and release.
    if (ended) {
      Release(data);
      // A lifted finger hovers over nothing, unlike the mouse, so whatever it was over gets its
      // exit.
      UpdateHover(data, nullptr);
      p.active = false;
    }
  }
  // Active fingers absent from this frame's touches are ended here; otherwise their press, drag
  // and hover would stay open while other fingers keep touching.
  for (Pointer& p : m_Touches) {
    if (!p.active || p.seen) continue;
    Release(p.data);
    UpdateHover(p.data, nullptr);
    p.active = false;
  }
}

// Hover covers the target and its ancestors. Moving from one button to its sibling in the same
// panel sends exit to the first and enter to the second, while the panel, being in both chains,
// hears nothing.
void PointerInputModule::UpdateHover(PointerEventData& data, Entity* target) {
  Pointer* owner = nullptr;
  for (Pointer& p : m_Mouse)
    if (&p.data == &data) owner = &p;
  for (Pointer& p : m_Touches)
    if (&p.data == &data) owner = &p;
  if (!owner) return;
  // A null target goes on, so that ancestors still listed in the hovered chain get their exit even
  // if pointerEnter already reads null.
  if (target == data.pointerEnter.Get() && target != nullptr) return;

  m_ScratchChain.clear();
  for (Entity* e = target; e != nullptr; e = ParentOf(e)) m_ScratchChain.push_back(e);
  const auto inNewChain = [&](Entity* e) {
    return std::find(m_ScratchChain.begin(), m_ScratchChain.end(), e) != m_ScratchChain.end();
  };
  // Exits from what the pointer left, enters (target first, then up) to what it reached.
  // A copy, since the handlers may move the pointer on; kept in a member so hovering allocates nothing.
  std::vector<Ref<Entity>>& hovered = m_ScratchHovered;
  hovered.assign(owner->hovered.begin(), owner->hovered.end());
  for (const Ref<Entity>& ref : hovered) {
    Entity* e = ref.Get();
    if (!e || inNewChain(e)) continue;
    ExecuteEvents::Execute<IPointerExitHandler>(e, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  // Changed between the two loops: exit handlers still see the old entity, enter handlers the new
  // one.
  data.pointerEnter = target;
  for (Entity* e : m_ScratchChain) {
    const bool already = std::any_of(hovered.begin(), hovered.end(), [&](const Ref<Entity>& r) { return r.Get() == e; });
    if (already) continue;
    ExecuteEvents::Execute<IPointerEnterHandler>(e, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
  owner->hovered.clear();
  for (Entity* e : m_ScratchChain) owner->hovered.emplace_back(e);
}

void PointerInputModule::Press(PointerEventData& data) {
  EventSystem* events = eventSystem();
  data.eligibleForClick = true;
  data.delta = glm::vec2(0.0f);
  data.dragging = false;
  data.useDragThreshold = true;
  data.used = false;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  Entity* hit = data.pointerCurrentRaycast.entity.Get();

  // Pressing on something that cannot be selected clears the selection.
  if (events && ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != events->currentSelectedGameObject())
    events->SetSelectedGameObject(nullptr, &data);
  // Read after the possible deselection, so the down handlers see the selection as it now stands.
  data.selectedObject = events ? events->currentSelectedGameObject() : nullptr;

  Entity* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // With no down handler, the nearest click handler takes the press, so an entity that handles
  // only clicks can still be clicked.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

  const float now = Time::unscaledTime();
  Pointer* owner = nullptr;
  for (Pointer& p : m_Mouse)
    if (&p.data == &data) owner = &p;
  for (Pointer& p : m_Touches)
    if (&p.data == &data) owner = &p;
  // Counts on when the same entity is pressed again in time, so a third quick press gives 3.
  // lastPress comes from the previous Release, and clickTime still holds the previous press until
  // it is overwritten below.
  if (owner && pressed && owner->lastPress.Get() == pressed && now - data.clickTime < k_DoubleClickSeconds) ++data.clickCount;
  else data.clickCount = 1;
  data.clickTime = now;

  data.pointerPress = pressed;
  data.rawPointerPress = hit;
  // Searched from the hit on its own, so the dragged entity may differ from the pressed one, such
  // as a scrolling list around a button.
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  // Sent after useDragThreshold was reset above, so a handler that switches it off is not
  // overruled.
  if (Entity* drag = data.pointerDrag.Get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, "OnInitializePotentialDrag", [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
  Entity* drag = data.pointerDrag.Get();
  // A pointer at rest sends nothing, even in the middle of a drag.
  if (!drag || !data.IsPointerMoving()) return;
  const EventSystem* events = eventSystem();
  const float threshold = events ? static_cast<float>(events->pixelDragThreshold) : 10.0f;
  if (!data.dragging) {
    const glm::vec2 moved = data.pressPosition - data.position;
    // Compares squared distances from the press position. With a threshold of 10, a move of (6, 8)
    // gives 100 and starts the drag; (6, 7) gives 85 and does not.
    if (!data.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      // Set after OnBeginDrag, so that handler still sees dragging as false. The same call then
      // goes on to send the first OnDrag.
      data.dragging = true;
    }
  }
  if (!data.dragging) return;
  // A drag cancels the press: the pressed object is released without a click.
  if (Entity* pressed = data.pointerPress.Get(); pressed && pressed != drag) {
    // Applies only when another entity takes the drag. If one entity handles both, its press stays
    // and Release sends the up.
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // Fetched again because the handlers called above may have changed or destroyed the dragged
  // entity.
  if (Entity* target = data.pointerDrag.Get())
    ExecuteEvents::Execute<IDragHandler>(target, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void PointerInputModule::Release(PointerEventData& data) {
  Entity* hit = data.pointerCurrentRaycast.entity.Get();
  Entity* pressed = data.pointerPress.Get();
  if (pressed)
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Looked up from where the pointer is now. Pressing a button's label and releasing on its
  // background leads to the same handler and clicks; releasing elsewhere does not.
  Entity* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  if (pressed && pressed == clickHandler && data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(pressed, "OnPointerClick",
                                                 [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  } else if (data.pointerDrag && data.dragging) {
    // Reached only when no click was sent. The drop precedes OnEndDrag, so the receiver acts
    // before the dragged entity finishes.
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, "OnDrop", [&](IDropHandler& h) { h.OnDrop(data); });
  }
  if (Entity* drag = data.pointerDrag.Get(); drag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });

  // Remembered for the click count of the next Press. After a drag that cancelled the press this
  // is null, so counting restarts at 1.
  for (Pointer& p : m_Mouse)
    if (&p.data == &data) p.lastPress = pressed;
  for (Pointer& p : m_Touches)
    if (&p.data == &data) p.lastPress = pressed;
  // Cleared last, since the up, click, drop and end-drag handlers above receive this record and
  // may read these fields.
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.dragging = false;
  data.pointerDrag = nullptr;
}

void PointerInputModule::ProcessSubmit() {
  EventSystem* events = eventSystem();
  const InputSystem& input = InputSystem::Of(*entity().engine());
  // Reacts to the key going down, so holding return submits once.
  if (!events || !events->sendNavigationEvents || !input.GetKeyDown(KeyCode::Return)) return;
  if (Entity* selected = events->currentSelectedGameObject())
    ExecuteEvents::Execute<ISubmitHandler>(selected, "OnSubmit", [](ISubmitHandler& h) { h.OnSubmit(); });
}

void PointerInputModule::ProcessMove() {
  EventSystem* events = eventSystem();
  const InputSystem& input = InputSystem::Of(*entity().engine());
  if (!events || !events->sendNavigationEvents) {
    // Forgets a held arrow, so that switching navigation back on does not resume its repeat; a new
    // press is needed.
    m_MoveKey = KeyCode::None;
    return;
  }
  const float now = Time::unscaledTime();
  const ArrowKey* move = nullptr;
  for (const ArrowKey& arrow : k_Arrows)
    if (input.GetKeyDown(arrow.key)) {
      move = &arrow;
      m_MoveKey = arrow.key;
      m_NextMoveTime = now + k_MoveRepeatDelay;
      break;
    }
  if (!move && m_MoveKey != KeyCode::None) {
    if (!input.GetKey(m_MoveKey)) {
      m_MoveKey = KeyCode::None;
    } else if (now >= m_NextMoveTime) {
      for (const ArrowKey& arrow : k_Arrows)
        if (arrow.key == m_MoveKey) move = &arrow;
      // Advances from the due time, not from now, so frame jitter does not slow the rate: due at
      // 1.40 and served at 1.41, the next is due at 1.50. Served at 1.75 instead, 1.50 has passed,
      // so the next line sets 1.85 and the missed repeats are dropped.
      m_NextMoveTime += k_MoveRepeatInterval;
      if (m_NextMoveTime < now) m_NextMoveTime = now + k_MoveRepeatInterval;  // after a long frame
    }
  }
  if (!move) return;
  Entity* selected = events->currentSelectedGameObject();
  // With nothing usable selected, the arrow only picks the starting object and sends no OnMove,
  // whichever direction was pressed.
  if (!selected || !selected->activeInHierarchy()) {
    Entity* first = events->firstSelectedGameObject.Get();
    if (first && first->activeInHierarchy()) events->SetSelectedGameObject(first);
    return;
  }
  AxisEventData data{move->direction, move->vector};
  ExecuteEvents::Execute<IMoveHandler>(selected, "OnMove", [&](IMoveHandler& h) { h.OnMove(data); });
}

}  // namespace host
