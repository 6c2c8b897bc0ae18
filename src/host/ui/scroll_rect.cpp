/*
 * Turns drags, wheel steps and leftover speed into changes of the content's anchored position. The
 * pointer handlers move the content as events arrive; LateUpdate then springs it back, lets it
 * coast, or measures its speed while a drag is on. Three unit systems meet here: screen points
 * from events, the content parent's units for positions and velocity, and the view's units for
 * bounds, so edge checks convert to the view and back. Moves end in MoveContent, which applies the
 * axis switches and raises onValueChanged. The private helpers read content unchecked, so their
 * callers test it first.
 */
#include "host/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "host/content/type_registry.h"
#include "host/core/time.h"

namespace host {
namespace {

// A critically damped approach of `target` in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when smoothTime is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) (at x = 1 both are about 0.368) and stays between 0 and 1 for x >= 0, so
  // a long frame cannot make the motion blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step has passed the target from either side: going from 0 to 10, an output of
  // 10.2 makes both comparisons true. Landing on the target and dropping the velocity prevents a
  // swing back.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

// How far content dragged past an edge moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  // Avoids a division by zero for a view without size.
  if (viewSize <= 0.0f) return 0.0f;
  // Approaches viewSize without reaching it and keeps the sign of the pull. Pulled 100 past the
  // edge of a 200 view: 100 * 0.55 / 200 = 0.275, so the result is (1 - 1 / 1.275) * 200, about
  // 43.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::Register(TypeRegistry& registry) {
  registry.Enum<ScrollMovementType>("ScrollMovementType", {{"Unrestricted", ScrollMovementType::Unrestricted},
                                                           {"Elastic", ScrollMovementType::Elastic},
                                                           {"Clamped", ScrollMovementType::Clamped}});
  registry.Type<ScrollRect>("ScrollRect")
      .Base<UIBehaviour>()
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Method("set_horizontalNormalizedPosition", &ScrollRect::set_horizontalNormalizedPosition)
      .Method("set_verticalNormalizedPosition", &ScrollRect::set_verticalNormalizedPosition);
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return &rectTransform();
}

ScreenRect ScrollRect::ContentInView() const {
  RectTransform* c = content.Get();
  RectTransform* view = ViewRect();
  // Corners travel through screen space because content and view may sit under different parents.
  // The min and max over all four give the enclosing box even when the content is rotated against
  // the view.
  const Placement2D toView = view->localToScreen().Inverse();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec2& corner : c->GetScreenCorners()) {
    const glm::vec2 p = toView.Apply(corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Content smaller than the view counts as the view's size, placed by the content's pivot.
  const ScreenRect viewRect = view->rect();
  for (int a = 0; a < 2; ++a) {
    // With 100 to spare and a pivot of 0.25, the low side grows by 25 and the high side by 75. The
    // box is then at least as big as the view, so Overshoot has at most one edge to correct per
    // axis.
    const float excess = viewRect.size()[a] - (hi[a] - lo[a]);
    if (excess > 0.0f) {
      lo[a] -= excess * c->pivot()[a];
      hi[a] += excess * (1.0f - c->pivot()[a]);
    }
  }
  return ScreenRect::FromMinMax(lo, hi);
}

// Returns the correction that brings the content back to its edge after a move of viewDelta. In a
// view from 0 to 100, content from 0 to 300 moved by 20 leaves a gap of 20 at the low edge and
// gives -20. Disabled axes give 0.
glm::vec2 ScrollRect::Overshoot(glm::vec2 viewDelta) const {
  glm::vec2 offset(0.0f);
  if (movementType == ScrollMovementType::Unrestricted) return offset;
  const ScreenRect view = ViewRect()->rect();
  const ScreenRect bounds = ContentInView();
  const bool allowed[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!allowed[a]) continue;
    const float lo = bounds.min()[a] + viewDelta[a], hi = bounds.max()[a] + viewDelta[a];
    const float minOffset = view.min()[a] - lo;
    const float maxOffset = view.max()[a] - hi;
    // The tolerance hides rounding noise, which would otherwise keep LateUpdate correcting content
    // at rest.
    if (minOffset < -0.001f) offset[a] = minOffset;
    else if (maxOffset > 0.001f) offset[a] = maxOffset;
  }
  return offset;
}

// Converts between the view's units (bounds) and the content parent's units (anchored position).
glm::vec2 ScrollRect::ScreenToParentDelta(glm::vec2 screenDelta) const {
  const RectTransform* parent = content->parentRect();
  const glm::mat2 parentLinear = parent ? parent->localToScreen().linear : glm::mat2(1.0f);
  // Only the linear part is used, so translation drops out. A drag can therefore convert whole
  // points and subtract the results later. Without a parent rectangle the units are those of the
  // screen.
  return glm::inverse(parentLinear) * screenDelta;
}

void ScrollRect::MoveContent(glm::vec2 delta) {
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  // A zero move raises no event, so content at rest stays silent.
  if (delta == glm::vec2(0.0f)) return;
  content->set_anchoredPosition(content->anchoredPosition() + delta);
  onValueChanged.Invoke();
}

// Measures how much of the hidden length lies before the view's low edge: a view from 0 to 100 and
// content from -50 to 250 leave a range of 200, so the result is 50 / 200 = 0.25.
glm::vec2 ScrollRect::normalizedPosition() const {
  if (!content) return glm::vec2(0.0f);
  const ScreenRect view = ViewRect()->rect();
  const ScreenRect bounds = ContentInView();
  glm::vec2 result(0.0f);
  for (int a = 0; a < 2; ++a) {
    const float range = bounds.size()[a] - view.size()[a];
    // With nothing to scroll there is no range to divide by, so the answer is one of the two ends.
    if (range <= 0.001f) result[a] = view.min()[a] > bounds.min()[a] + 0.001f ? 1.0f : 0.0f;
    else result[a] = (view.min()[a] - bounds.min()[a]) / range;
  }
  return result;
}

void ScrollRect::set_normalizedPosition(glm::vec2 position) {
  if (!content) return;
  const ScreenRect view = ViewRect()->rect();
  const ScreenRect bounds = ContentInView();
  glm::vec2 viewDelta(0.0f);
  for (int a = 0; a < 2; ++a) {
    const float range = bounds.size()[a] - view.size()[a];
    // The inverse of normalizedPosition: 0.25 of a range of 200 puts the content's low edge 50
    // before the view's. The position is not clamped, so values outside 0 to 1 place the content
    // past its edge.
    const float newMin = view.min()[a] - position[a] * std::max(range, 0.0f);
    viewDelta[a] = newMin - bounds.min()[a];
  }
  const glm::vec2 screenDelta = ViewRect()->localToScreen().linear * viewDelta;
  const bool h = horizontal, v = vertical;
  horizontal = vertical = true;  // setting a position from code works on both axes
  MoveContent(ScreenToParentDelta(screenDelta));
  horizontal = h;
  vertical = v;
  // Leftover speed would carry the content away from the position just set.
  m_Velocity = glm::vec2(0.0f);
}

void ScrollRect::set_horizontalNormalizedPosition(float value) {
  // The other axis is read and written back, since the setter places both.
  set_normalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::set_verticalNormalizedPosition(float value) {
  set_normalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  // A press catches coasting content even if no drag follows.
  if (eventData.button == PointerButton::Left) m_Velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  m_Dragging = true;
  // From where the pointer went down, so the content stays under it through the drag threshold.
  m_PointerStart = ScreenToParentDelta(eventData.pressPosition);
  m_ContentStart = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!m_Dragging || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  // Measured from the start of the drag instead of the last event, so the elastic resistance does
  // not pile up from event to event and the content meets the pointer again on the way back.
  glm::vec2 target = m_ContentStart + (ScreenToParentDelta(eventData.position) - m_PointerStart);
  if (!horizontal) target.x = content->anchoredPosition().x;
  if (!vertical) target.y = content->anchoredPosition().y;
  // Work out the overshoot in the view's units, then bring it back to anchored units.
  const RectTransform* parent = content->parentRect();
  const glm::mat2 parentLinear = parent ? parent->localToScreen().linear : glm::mat2(1.0f);
  const glm::mat2 viewLinear = ViewRect()->localToScreen().linear;
  const glm::mat2 parentToView = glm::inverse(viewLinear) * parentLinear;
  const glm::vec2 offsetInView = Overshoot(parentToView * (target - content->anchoredPosition()));
  glm::vec2 offset = glm::inverse(parentToView) * offsetInView;
  // Takes part of the correction back: -100 in a view of 200 becomes about -57, which leaves the
  // content 43 past its edge.
  if (movementType == ScrollMovementType::Elastic) {
    const ScreenRect view = ViewRect()->rect();
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0.0f) offset[a] -= RubberDelta(offset[a], view.size()[a]);
  }
  if (movementType != ScrollMovementType::Unrestricted) target += offset;
  MoveContent(target - content->anchoredPosition());
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  // Clears the flag without testing enabled or content, so a drag ends even if either changed
  // midway. The velocity gathered in LateUpdate carries on from here.
  if (eventData.button == PointerButton::Left) m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!isActiveAndEnabled() || !content) return;
  glm::vec2 delta = eventData.scrollDelta;
  delta.y *= -1.0f;
  // A single-axis view follows the stronger wheel direction: when only vertical is on, a delta of
  // 3 sideways and 1 upright scrolls by 3.
  if (vertical && !horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  glm::vec2 move = -delta * scrollSensitivity * 20.0f;
  // Clamped content is stopped at the edge here; elastic content may pass it, and LateUpdate
  // springs it back.
  if (movementType == ScrollMovementType::Clamped) {
    const RectTransform* parent = content->parentRect();
    const glm::mat2 parentLinear = parent ? parent->localToScreen().linear : glm::mat2(1.0f);
    const glm::mat2 parentToView = glm::inverse(ViewRect()->localToScreen().linear) * parentLinear;
    move += glm::inverse(parentToView) * Overshoot(parentToView * move);
  }
  MoveContent(move);
  eventData.Use();
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = Time::unscaledDeltaTime();
  // The drag speed further down divides by dt.
  if (dt <= 0.0f) return;
  const glm::vec2 position = content->anchoredPosition();
  const RectTransform* parent = content->parentRect();
  const glm::mat2 parentLinear = parent ? parent->localToScreen().linear : glm::mat2(1.0f);
  const glm::mat2 parentToView = glm::inverse(ViewRect()->localToScreen().linear) * parentLinear;
  const glm::vec2 offset = glm::inverse(parentToView) * Overshoot(glm::vec2(0.0f));

  // While a drag is on, the pointer places the content and neither spring nor coasting may
  // interfere.
  if (!m_Dragging && (offset != glm::vec2(0.0f) || m_Velocity != glm::vec2(0.0f))) {
    glm::vec2 next = position;
    for (int a = 0; a < 2; ++a) {
      // The spring goes before coasting and works with inertia off. It starts from the current
      // speed, so a fling past the edge turns round smoothly.
      if (movementType == ScrollMovementType::Elastic && offset[a] != 0.0f) {
        float speed = m_Velocity[a];
        next[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        m_Velocity[a] = speed;
      } else if (inertia) {
        // The power of dt makes the slowing independent of the frame rate: at 0.135 a speed of
        // 1000 falls to 135 after one second, however many frames that takes. Below 1 unit per
        // second it stops.
        m_Velocity[a] *= std::pow(decelerationRate, dt);
        if (std::abs(m_Velocity[a]) < 1.0f) m_Velocity[a] = 0.0f;
        next[a] += m_Velocity[a] * dt;
      } else {
        m_Velocity[a] = 0.0f;
      }
    }
    // Coasting may step over the edge, so the step is trimmed before it is applied.
    if (movementType == ScrollMovementType::Clamped) {
      const glm::vec2 clampOffset = glm::inverse(parentToView) * Overshoot(parentToView * (next - position));
      next += clampOffset;
    }
    MoveContent(next - position);
  }
  if (m_Dragging && inertia) {
    const glm::vec2 newVelocity = (content->anchoredPosition() - m_PreviousPosition) / dt;
    // Blends in the measured speed by 10 * dt, a fifth at 0.02 s, so one jerky frame before
    // release does not decide the fling. From 0.1 s on, the measured speed replaces the old one.
    m_Velocity = m_Velocity + (newVelocity - m_Velocity) * std::min(1.0f, dt * 10.0f);
  }
  // Recorded outside drags too, so the first speed sample of a drag does not include older
  // movement.
  m_PreviousPosition = content->anchoredPosition();
}

}  // namespace host
