/*
 * Turns anchors, pivot, position and size into a local rectangle plus a map from local units to
 * the screen. Nothing computed is cached: the geometry getters go through Resolve, which walks up
 * to the topmost rectangle and then works down, one parent at a time. Setters store a value and
 * notify the UI system when it differs from the old one. The sizing and positioning helpers solve
 * the same placement equations backwards and write through those setters.
 */
#include "host/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/input/screen.h"
#include "host/ui/canvas.h"
#include "host/ui/ui_behaviour.h"
#include "host/ui/ui_system.h"

namespace host {
namespace {

glm::vec2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

// Rotation about z and scale in x, y of the entity's transform, as a 2D linear map.
glm::mat2 LocalLinear(const Transform& transform) {
  const glm::vec3 scale = transform.localScale();
  const glm::quat& q = transform.localRotation();
  glm::mat2 linear(scale.x, 0.0f, 0.0f, scale.y);
  // With x, y and z all zero the quaternion turns nothing, so the trigonometry is skipped.
  if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) {
    // The angle is read from where the rotated x axis points in the screen plane. A quarter turn
    // sends (1, 0) to (0, 1), giving 90 degrees; scale is applied before the turn, so with scale 2
    // the local point (1, 0) lands on (0, 2).
    const glm::vec3 xAxis = q * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(xAxis.y, xAxis.x);
    const float c = std::cos(angle), s = std::sin(angle);
    linear = glm::mat2(c, s, -s, c) * linear;
  }
  return linear;
}

}  // namespace

void RectTransform::Register(TypeRegistry& registry) {
  // Through the setters, so edits made while the game runs (the inspector) reach the UI system.
  using R = RectTransform;
  registry.Type<RectTransform>("RectTransform")
      .Base<Component>()
      .Property<glm::vec2>("anchorMin", [](const R& r) { return r.m_AnchorMin; }, [](R& r, glm::vec2 v) { r.set_anchorMin(v); })
      .Property<glm::vec2>("anchorMax", [](const R& r) { return r.m_AnchorMax; }, [](R& r, glm::vec2 v) { r.set_anchorMax(v); })
      .Property<glm::vec2>("pivot", [](const R& r) { return r.m_Pivot; }, [](R& r, glm::vec2 v) { r.set_pivot(v); })
      .Property<glm::vec2>("anchoredPosition", [](const R& r) { return r.m_AnchoredPosition; },
                           [](R& r, glm::vec2 v) { r.set_anchoredPosition(v); })
      .Property<glm::vec2>("sizeDelta", [](const R& r) { return r.m_SizeDelta; }, [](R& r, glm::vec2 v) { r.set_sizeDelta(v); });
}

// The UI system outlives every entity of its engine, so it can be told here.
RectTransform::~RectTransform() {
  if (m_UiSystem) m_UiSystem->MarkRectDestroyed(*this);
}

void RectTransform::GetDependents(std::vector<const Component*>& out) const {
  // Scans the entity's components because m_UiBehaviours holds just the behaviours that have
  // registered themselves.
  for (const auto& component : entity().components())
    if (dynamic_cast<const UIBehaviour*>(component.get()) != nullptr) out.push_back(component.get());
}

void RectTransform::NotifyChanged() {
  // The pointer is null until a tree has been built with this rectangle, and changes before that
  // need no report.
  if (m_UiSystem) m_UiSystem->MarkRectChanged(*this);
}

void RectTransform::set_anchorMin(glm::vec2 value) {
  // The early return keeps rewrites of an equal value, as when a layout is redone, from marking
  // the rectangle changed.
  if (m_AnchorMin == value) return;
  m_AnchorMin = value;
  NotifyChanged();
}
void RectTransform::set_anchorMax(glm::vec2 value) {
  if (m_AnchorMax == value) return;
  m_AnchorMax = value;
  NotifyChanged();
}
void RectTransform::set_pivot(glm::vec2 value) {
  if (m_Pivot == value) return;
  m_Pivot = value;
  NotifyChanged();
}
void RectTransform::set_anchoredPosition(glm::vec2 value) {
  if (m_AnchoredPosition == value) return;
  m_AnchoredPosition = value;
  NotifyChanged();
}
void RectTransform::set_sizeDelta(glm::vec2 value) {
  if (m_SizeDelta == value) return;
  m_SizeDelta = value;
  NotifyChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const RectTransform* parent = parentRect();
  const float parentSize = parent ? parent->rect().size()[axis] : ScreenSize()[axis];
  glm::vec2 sizeDelta = m_SizeDelta;
  // Solves size = anchor span + sizeDelta for sizeDelta. With a parent 800 wide, anchors at 0.25
  // and 0.75 and a wanted size of 500, the span is 400 and sizeDelta becomes 100.
  sizeDelta[axis] = size - parentSize * (m_AnchorMax[axis] - m_AnchorMin[axis]);
  set_sizeDelta(sizeDelta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(int axis, float inset, float size, bool fromMinEdge) {
  // Both anchors collapse onto one parent edge, so sizeDelta is the size itself. The other axis
  // keeps its values.
  const float anchor = fromMinEdge ? 0.0f : 1.0f;
  glm::vec2 anchorMin = m_AnchorMin, anchorMax = m_AnchorMax, sizeDelta = m_SizeDelta, position = m_AnchoredPosition;
  anchorMin[axis] = anchor;
  anchorMax[axis] = anchor;
  sizeDelta[axis] = size;
  // The position is that of the pivot, measured from the chosen edge. For inset 10, size 100 and
  // pivot 0.5 it is 60 from the min edge, or -60 from the max edge.
  position[axis] = fromMinEdge ? inset + size * m_Pivot[axis] : -inset - size * (1.0f - m_Pivot[axis]);
  set_anchorMin(anchorMin);
  set_anchorMax(anchorMax);
  set_sizeDelta(sizeDelta);
  set_anchoredPosition(position);
}

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = entity().transform().parent();
  // A parent entity without a RectTransform also gives null, so the rectangle chain ends there
  // even if entities higher up have one.
  return parent ? parent->entity().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return entity().GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (const RectTransform* r = this; r != nullptr; r = r->parentRect())
    if (Canvas* c = r->entity().GetComponent<Canvas>()) found = c;
  return found;
}

RectTransform::Resolved RectTransform::ResolveUnder(const Resolved& parent) const {
  // The parent's rectangle is relative to its own pivot, so its min corner is usually negative.
  // For a parent spanning -400 to 400 in x, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the
  // width is 780, the pivot sits at 0 plus anchoredPosition, and the local rectangle starts at
  // -390.
  const glm::vec2 parentMin = parent.rect.min();
  const glm::vec2 parentSize = parent.rect.size();
  const glm::vec2 anchorMinPos = parentMin + m_AnchorMin * parentSize;
  const glm::vec2 anchorMaxPos = parentMin + m_AnchorMax * parentSize;
  const glm::vec2 size = anchorMaxPos - anchorMinPos + m_SizeDelta;
  const glm::vec2 pivotPos = anchorMinPos + (anchorMaxPos - anchorMinPos) * m_Pivot + m_AnchoredPosition;
  Resolved out;
  out.rect = {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
  // The local map gives points in the parent's units, which the parent's map then carries to the
  // screen.
  out.localToScreen = parent.localToScreen.Then({LocalLinear(entity().transform()), pivotPos});
  return out;
}

RectTransform::Resolved RectTransform::ResolveAsRoot() const {
  const glm::vec2 screen = ScreenSize();
  if (const Canvas* c = entity().GetComponent<Canvas>()) {
    // A root canvas ignores its anchors, anchoredPosition, sizeDelta and transform; just the pivot
    // counts. On a 1920 × 1080 screen at scale 1.5 it measures 1280 × 720, and with a centred
    // pivot its left edge falls at 960 - 640 × 1.5 = 0.
    const float scale = c->ScaleFactorFor(screen);
    const glm::vec2 size = screen / scale;
    Resolved out;
    out.rect = {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    out.localToScreen = {glm::mat2(scale), m_Pivot * screen};
    return out;
  }
  // The screen acts as the parent, with its bottom-left corner at the origin and pixels as units.
  return ResolveUnder(Resolved{{}, {0.0f, 0.0f, screen.x, screen.y}});
}

RectTransform::Resolved RectTransform::Resolve() const {
  const RectTransform* chain[64];
  int depth = 0;
  // The chain starts with this rectangle, so depth is at least 1 below. Only the topmost entry is
  // resolved as a root; a nested canvas is placed like an ordinary child.
  for (const RectTransform* r = this; r != nullptr && depth < 64; r = r->parentRect()) chain[depth++] = r;
  Resolved resolved = chain[depth - 1]->ResolveAsRoot();
  for (int i = depth - 2; i >= 0; --i) resolved = chain[i]->ResolveUnder(resolved);
  return resolved;
}

ScreenRect RectTransform::rect() const { return Resolve().rect; }
Placement2D RectTransform::localToScreen() const { return Resolve().localToScreen; }

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
  const Resolved r = Resolve();
  const glm::vec2 lo = r.rect.min(), hi = r.rect.max();
  return {r.localToScreen.Apply(lo), r.localToScreen.Apply({lo.x, hi.y}), r.localToScreen.Apply(hi),
          r.localToScreen.Apply({hi.x, lo.y})};
}

ScreenRect RectTransform::screenRect() const {
  const auto corners = GetScreenCorners();
  // Rotation can make any corner the extreme one, so all four are compared. A 100-unit square
  // turned by 45 degrees at scale 1 gives a box about 141 wide.
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const glm::vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return ScreenRect::FromMinMax(lo, hi);
}

glm::vec3 RectTransform::position() const { return glm::vec3(localToScreen().offset, entity().transform().localPosition().z); }

void RectTransform::set_position(glm::vec3 screenPoint) {
  const glm::vec2 current = localToScreen().offset;
  const RectTransform* parent = parentRect();
  const glm::mat2 parentLinear = parent ? parent->localToScreen().linear : glm::mat2(1.0f);
  // anchoredPosition shifts the pivot one for one in the parent's units, so the screen distance is
  // converted by the parent's linear part alone; offsets cancel in a difference. Under a parent at
  // scale 2, moving 30 pixels right adds 15. That linear part must be invertible.
  set_anchoredPosition(m_AnchoredPosition + glm::inverse(parentLinear) * (glm::vec2(screenPoint) - current));
}

glm::vec2 RectTransform::ScreenToLocalPoint(glm::vec2 screenPoint) const {
  return localToScreen().Inverse().Apply(screenPoint);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  // Resolving once serves both the rectangle and the map, where calling rect() and localToScreen()
  // would walk the chain twice. The test runs in local units, so rotation needs no special case.
  const Resolved r = Resolve();
  return r.rect.Contains(r.localToScreen.Inverse().Apply(screenPoint));
}

void RectTransform::AddUiBehaviour(UIBehaviour& behaviour) {
  if (std::find(m_UiBehaviours.begin(), m_UiBehaviours.end(), &behaviour) != m_UiBehaviours.end()) return;
  // Keep component order, whatever order the parts woke up in.
  m_UiBehaviours.push_back(&behaviour);
  const auto& components = entity().components();
  // Sorts by index in the component list; a behaviour not found there gets the list's size and
  // goes last.
  const auto order = [&](const UIBehaviour* b) {
    for (std::size_t i = 0; i < components.size(); ++i)
      if (components[i].get() == b) return i;
    return components.size();
  };
  std::stable_sort(m_UiBehaviours.begin(), m_UiBehaviours.end(),
                   [&](const UIBehaviour* a, const UIBehaviour* b) { return order(a) < order(b); });
}

// Erasing keeps the remaining order, so no new sort is needed, and a behaviour that isn't listed
// changes nothing.
void RectTransform::RemoveUiBehaviour(UIBehaviour& behaviour) { std::erase(m_UiBehaviours, &behaviour); }

}  // namespace host
