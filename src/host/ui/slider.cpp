/*
 * Turns pointer, arrow-key and code input into one clamped number and mirrors it in the fill and
 * handle rectangles. Changes made at run time end in Set, which clamps, drops values that change
 * nothing, stores, redraws and raises the event last. Awake and OnEnable clamp the loaded value
 * directly, so starting up raises no event. Pointer input arrives as a 0 to 1 position along the
 * track, arrow keys as a step added to the current value.
 */
#include "host/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/ui/image.h"

namespace host {

void Slider::Register(TypeRegistry& registry) {
  registry.Enum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                     {"RightToLeft", SliderDirection::RightToLeft},
                                                     {"BottomToTop", SliderDirection::BottomToTop},
                                                     {"TopToBottom", SliderDirection::TopToBottom}});
  // The raw value is read from data and clamped once the slider wakes, so the order of
  // "minValue", "maxValue" and "value" in a file does not matter.
  registry.Type<Slider>("Slider")
      .Base<Selectable>()
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::m_MinValue)
      .Field("maxValue", &Slider::m_MaxValue)
      .Field("wholeNumbers", &Slider::m_WholeNumbers)
      .Field("value", &Slider::m_Value)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("set_value", &Slider::set_value)
      .Method("set_normalizedValue", &Slider::set_normalizedValue);
}

void Slider::set_minValue(float value) {
  m_MinValue = value;
  Set(m_Value, true);
  // Set returns early when the value still fits, yet its relative position has moved: with value 5
  // in 0 to 10, raising the minimum to 4 shifts it from 0.5 to about 0.17.
  UpdateVisuals();
}

void Slider::set_maxValue(float value) {
  m_MaxValue = value;
  Set(m_Value, true);
  UpdateVisuals();
}

void Slider::set_wholeNumbers(bool whole) {
  m_WholeNumbers = whole;
  Set(m_Value, true);
  UpdateVisuals();
}

float Slider::ClampValue(float value) const {
  // std::clamp needs its low bound not to exceed its high one, so the limits are sorted here and a
  // range given as 10 to 0 also works.
  float v = std::clamp(value, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
  if (m_WholeNumbers) v = std::round(v);
  return v;
}

// Rounds on reading too, because m_Value can hold a raw fraction from data until Awake clamps it.
float Slider::value() const { return m_WholeNumbers ? std::round(m_Value) : m_Value; }
void Slider::set_value(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero, so it reads as the start position.
  if (std::abs(m_MaxValue - m_MinValue) < 1e-6f) return 0.0f;
  // The signed differences keep a descending range correct: from 10 down to 0, value 7.5 gives
  // -2.5 / -10 = 0.25.
  return std::clamp((value() - m_MinValue) / (m_MaxValue - m_MinValue), 0.0f, 1.0f);
}

void Slider::set_normalizedValue(float value) { set_value(m_MinValue + (m_MaxValue - m_MinValue) * value); }

void Slider::Set(float value, bool notify) {
  const float clamped = ClampValue(value);
  // Dragging within one whole number ends here, so listeners hear of each new value once.
  if (m_Value == clamped) return;
  m_Value = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(clamped);
}

int Slider::axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

// True when a growing value moves towards lower anchor coordinates along the axis.
bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fillRect.Get()) {
    Image* image = fill->entity().GetComponent<Image>();
    if (image && image->isFilled()) {
      image->set_fillAmount(n);
    } else {
      glm::vec2 lo(0.0f), hi(1.0f);
      // Right to left with n = 0.3 gives anchors 0.7 to 1, the right-hand 30 percent; the other
      // axis stays fully stretched.
      if (reversed()) lo[a] = 1.0f - n;
      else hi[a] = n;
      fill->set_anchorMin(lo);
      fill->set_anchorMax(hi);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    // Equal anchors pin the handle to one point along the axis, while its anchors across the axis
    // are kept.
    lo[a] = hi[a] = reversed() ? 1.0f - n : n;
    handle->set_anchorMin(lo);
    handle->set_anchorMax(hi);
  }
}

void Slider::Awake() {
  Selectable::Awake();
  m_Value = ClampValue(m_Value);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  m_Value = ClampValue(m_Value);
  UpdateVisuals();
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
  // The track is the area the handle or the fill moves in.
  RectTransform* track = &rectTransform();
  // The parent is measured, not the part itself, because the anchors set in UpdateVisuals are
  // fractions of the parent.
  if (RectTransform* handle = handleRect.Get(); handle && handle->parentRect()) track = handle->parentRect();
  else if (RectTransform* fill = fillRect.Get(); fill && fill->parentRect()) track = fill->parentRect();
  const RectTransform::Resolved placed = track->Resolve();
  const glm::vec2 local = placed.localToScreen.Inverse().Apply(eventData.position);
  const int a = axis();
  const float size = placed.rect.size()[a];
  // A track without length has no position to read, so the value stays as it is.
  if (size <= 0.0f) return;
  // With the track starting at -50 and 200 long, local position 0 gives 0.25, or 0.75 when
  // reversed.
  float n = std::clamp((local[a] - placed.rect.min()[a]) / size, 0.0f, 1.0f);
  if (reversed()) n = 1.0f - n;
  set_normalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateFromPointer(eventData);
}

void Slider::OnMove(AxisEventData& eventData) {
  const bool horizontalMove = eventData.moveDir == MoveDirection::Left || eventData.moveDir == MoveDirection::Right;
  const bool verticalMove = eventData.moveDir == MoveDirection::Up || eventData.moveDir == MoveDirection::Down;
  // A slider that cannot act, or a move across its axis, falls back to the base class's
  // navigation.
  if (!isActiveAndEnabled() || !IsInteractable() || (axis() == 0 ? !horizontalMove : !verticalMove)) {
    Selectable::OnMove(eventData);
    return;
  }
  const bool towardsEnd = eventData.moveDir == MoveDirection::Right || eventData.moveDir == MoveDirection::Up;
  const float step = m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f;
  // The step is positive when exactly one of the two flags is set: Right on a right-to-left slider
  // has both, so it lowers the value. At a limit Set changes nothing, but the move is still used
  // up.
  set_value(value() + (towardsEnd != reversed() ? step : -step));
  eventData.Use();
}

}  // namespace host
